#pragma once

#include "printing/PageLayout.h"

#include <QImage>
#include <QString>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace kolbrix::printing
{

// Paints one page image into the painter, whose transform maps page units onto the device.
void paintPage(QPainter& painter, const Page& page);

// Paints the pages onto a paged device (a printer or a PDF writer), one device page each,
// scaled to the device's paint area. False when the painter cannot start on the device.
bool paintPages(QPagedPaintDevice& device, const std::vector<Page>& pages);

// The pages as a PDF file of A4 pages; false when the file cannot be written.
bool writePdf(const QString& file, const std::vector<Page>& pages, const QString& title = {});

// One page as a picture, `dotsPerInch` on the page (96 is the page image itself).
QImage pageImage(const Page& page, double dotsPerInch = 96);

} // namespace kolbrix::printing
