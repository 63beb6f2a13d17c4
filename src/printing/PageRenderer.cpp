/*
 * Paints Page descriptions onto Qt paint devices. paintPage draws one page in page units through
 * whatever transform the painter has, paintPages fits those units to each page of a printer or PDF
 * writer, writePdf prepares an A4 writer after checking the file can be opened, and pageImage
 * renders one page into a bitmap. Page units are taken as 96 per inch, so a bitmap at dotsPerInch
 * is scaled by dotsPerInch / 96.
 */
#include "printing/PageRenderer.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace kolbrix::printing
{

void paintPage(QPainter& painter, const Page& page)
{
    // save and restore keep the pen, font and render changes made here from reaching the caller's
    // painter.
    painter.save();
    // The paint order is fills, then rules, then images, then text, so text always lies on top of
    // backgrounds and pictures.
    for (const Fill& f : page.fills)
        painter.fillRect(f.rect, f.color);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 0.75));
    for (const QLineF& l : page.rules)
        painter.drawLine(l);
    for (const Block& b : page.blocks) {
        for (const ImageItem& i : b.images) {
            // Each image is read from disk on every paint with its stored orientation applied; a
            // file that cannot be read is skipped and the rest of the page still paints.
            QImageReader reader(i.file);
            reader.setAutoTransform(true);
            const QImage img = reader.read();
            if (!img.isNull())
                painter.drawImage(i.rect, img);
        }
        for (const TextItem& t : b.texts) {
            painter.setFont(t.font);
            painter.setPen(t.color);
            // TextDontClip lets text that overflows its rect still show instead of being cut at
            // the rect's edge.
            painter.drawText(t.rect, int(t.align) | Qt::TextSingleLine | Qt::TextDontClip, t.text);
        }
    }
    painter.restore();
}

bool paintPages(QPagedPaintDevice& device, const std::vector<Page>& pages)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // One uniform factor keeps the page's proportions. For example, with a width ratio of 3.1 and
    // a height ratio of 3.2, 3.1 is used so the whole page fits across.
    const double scale = std::min(device.width() / kPageWidth, device.height() / kPageHeight);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The device already has a first page once begin succeeds, so N pages need N-1 newPage
        // calls; a failing call stops at once with false.
        if (i > 0 && !device.newPage())
            return false;
        // The transform is rebuilt for each page so the scaling never compounds.
        painter.resetTransform();
        painter.scale(scale, scale);
        paintPage(painter, pages[i]);
    }
    return painter.end();
}

bool writePdf(const QString& file, const std::vector<Page>& pages, const QString& title)
{
    // The writer does not say when it cannot open its file; try it first.
    {
        QFile probe(file);
        // Opening the probe write-only creates a missing file, so a file that did not exist before
        // is removed again and the probe leaves nothing behind.
        const bool existed = probe.exists();
        if (QFileInfo(file).isDir() || !probe.open(QIODevice::WriteOnly))
            return false;
        probe.close();
        if (!existed)
            probe.remove();
    }
    QPdfWriter writer(file);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Kolbrix - Moradel"));
    writer.setResolution(300);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    return paintPages(writer, pages);
}

QImage pageImage(const Page& page, double dotsPerInch)
{
    // At 300 dpi the scale is 3.125, so the image is kPageWidth * 3.125 pixels wide, and 300 /
    // 0.0254 gives about 11811 dots per metre.
    const double scale = dotsPerInch / 96.0;
    QImage img(int(kPageWidth * scale), int(kPageHeight * scale), QImage::Format_RGB32);
    // RGB32 has no alpha, so the white fill stands for the paper.
    img.fill(Qt::white);
    img.setDotsPerMeterX(int(dotsPerInch / 0.0254));
    img.setDotsPerMeterY(int(dotsPerInch / 0.0254));
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    paintPage(painter, page);
    painter.end();
    return img;
}

} // namespace kolbrix::printing
