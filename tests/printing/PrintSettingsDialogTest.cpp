/*
 * Drives the print settings dialog and the quick-print dialog against a fresh installation. Each
 * test opens a dialog and replaces the font, colour and file pickers with callbacks where needed.
 * It then clicks or types into widgets looked up by object name and closes the dialog with OK. To
 * confirm the edits were stored, a second dialog is opened on the same connection and paths, or
 * the settings files are read directly. Several tests also require an empty verdict from the
 * recording prompter, and one first registers the single prompt it expects.
 */
#include "printing/PrintSettingsDialog.h"

#include "core/MessageCatalog.h"
#include "store/ActiveSet.h"
#include "store/Connection.h"
#include "store/SettingsFile.h"
#include "tests/support/RecordingPrompter.h"
#include "tests/support/TempInstall.h"
#include "tests/support/WindowTestKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace kolbrix;
using namespace kolbrix::printing;
using namespace kolbrix::testing;

class PrintSettingsDialogTest : public QObject
{
    Q_OBJECT

    struct Fixture {
        TempInstall install;
        RecordingPrompter prompter;
        // Declared after the install and prompter it is built from, so it is destroyed before
        // them.
        std::unique_ptr<store::ActiveSet> set;
        Fixture()
        {
            set = std::make_unique<store::ActiveSet>(install.paths, prompter, Language::DK);
            set->start(false);
        }
        store::Connection& conn() { return set->connection(); }
    };

private Q_SLOTS:
    // A design chosen, a position and a font changed and stored: the window opened again
    // shows them, and the page image is drawn in them.
    void storesDesignAndFontAndShowsThemAgain()
    {
        Fixture f;
        {
            // Scoped so that this dialog is closed and destroyed before the second one reads the
            // stored settings.
            PrintSettingsDialog d(f.conn(), f.install.paths, f.prompter, Language::DK);
            auto* design = d.findChild<QComboBox*>(QStringLiteral("ComboBox11"));
            QCOMPARE(design->currentText(), QStringLiteral("Design 1"));
            // The combo box index counts from zero, so index 6 is the seventh entry, design 7.
            design->setCurrentIndex(6); // "Design 7 Giro"
            QCOMPARE(d.settings().design, 7);
            auto* tableTop = d.findChild<QSpinBox*>(QStringLiteral("T16"));
            // A giro design has its own table row, 408 here, unlike design 1's 438.
            QCOMPARE(tableTop->value(), 408); // the giro design's own row
            tableTop->setValue(420);
            const QImage before = d.previewImage();
            // Stands in for the font picker. It keeps the current spec and changes only family,
            // size and style, so the file written should hold exactly these values.
            d.setFontChooser([](const FontSpec& current) {
                FontSpec s = current;
                s.family = QStringLiteral("DejaVu Serif");
                s.pointSize = 22;
                s.bold = false;
                s.italic = true;
                return std::optional<FontSpec>(s);
            });
            d.findChild<QPushButton*>(QStringLiteral("Font_accfont.inf"))->click();
            // QTRY_VERIFY polls until the preview image differs, because the redraw may not happen
            // within the click.
            QTRY_VERIFY(d.previewImage() != before); // the preview follows
            // The colour button keeps the font's name, size and style.
            d.setColourChooser([](const QColor&) { return std::optional<QColor>(Qt::blue); });
            d.findChild<QPushButton*>(QStringLiteral("Farve_accfont.inf"))->click();
            // Colour values keep red in the low byte, so blue (0, 0, 255) is stored as 0xFF0000,
            // written as 16711680. The family, size and italic token from the font button survive
            // the colour change.
            QCOMPARE(store::settings::readLines(f.install.paths.accFontFile("accfont.inf")),
                     (QStringList{"DejaVu Serif", "22", QString::number(0xFF0000), "fsItalic"}));
            d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        PrintSettingsDialog again(f.conn(), f.install.paths, f.prompter, Language::DK);
        QCOMPARE(again.findChild<QComboBox*>(QStringLiteral("ComboBox11"))->currentText(),
                 QStringLiteral("Design 7 Giro"));
        QCOMPARE(again.findChild<QSpinBox*>(QStringLiteral("T16"))->value(), 420);
        auto* sample = again.findChild<QLabel*>(QStringLiteral("Prøve_accfont.inf"));
        QCOMPARE(sample->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(sample->font().pointSize(), 22);
        QVERIFY(sample->font().italic());
        QCOMPARE(again.settings().font(FontElement::Title).color, 0xFF0000);
        QVERIFY(!again.previewImage().isNull());
        QCOMPARE(f.prompter.verdict(), QString());
        // scripts/screenshot.sh takes the window with the giro design here.
        if (const QString shot = qEnvironmentVariable("KOLBRIX_SCREENSHOT_PRINT");
            !shot.isEmpty()) {
            again.show();
            QTest::qWait(200);
            QVERIFY(again.grab().save(shot));
        }
    }

    // "Aktivér OCR" writes the switch and opens the giro fields; "Deaktivér OCR" closes them.
    void ocrSwitch()
    {
        Fixture f;
        PrintSettingsDialog d(f.conn(), f.install.paths, f.prompter, Language::DK);
        auto* on = d.findChild<QPushButton*>(QStringLiteral("OCR"));
        auto* creditor = d.findChild<QLineEdit*>(QStringLiteral("KreditorNr"));
        // Before OCR is switched on, only the switch itself can be used and the creditor field is
        // disabled.
        QVERIFY(on->isEnabled() && !creditor->isEnabled());
        on->click();
        QCOMPARE(store::settings::readLine(f.install.paths.accFontFile("ocract.inf")),
                 QStringLiteral("1"));
        QVERIFY(creditor->isEnabled());
        d.findChild<QLineEdit*>(QStringLiteral("OCRFakturanr"))->setText(QStringLiteral("123"));
        d.findChild<QLineEdit*>(QStringLiteral("OCRKontonr"))->setText(QStringLiteral("100001"));
        d.findChild<QPushButton*>(QStringLiteral("OCRberegn"))->click();
        // The expected 15 characters hold the invoice number 123 padded to 00000123, then 100001,
        // then a final 7.
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("BetalingsIDEdit1"))->text(),
                 QStringLiteral("000001231000017"));
        d.findChild<QPushButton*>(QStringLiteral("OCRikke"))->click();
        QCOMPARE(store::settings::readLine(f.install.paths.accFontFile("ocract.inf")),
                 QStringLiteral("0"));
        QVERIFY(!creditor->isEnabled());
    }

    // An edit on each of the tabs' panels is kept by "Udfør / Gem" and shown again when the
    // window opens anew: a position, a switch, a picture, a printed caption, the giro data.
    void panelEditsAreStoredAndShownAgain_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shownIn");
        QTest::addColumn<QString>("shown");
        QTest::newRow("position") << "H3"
                                  << "77"
                                  << "H3"
                                  << "77";
        // This row gives no text or number, so the widget is clicked, which should leave the
        // field-lines switch unchecked.
        QTest::newRow("field lines") << "BrugFeltstreger"
                                     << ""
                                     << "BrugFeltstreger"
                                     << "0";
        // Clicking the insert button takes its path from the file chooser set below, and the path
        // must then appear on the picture's label.
        QTest::newRow("picture") << "Indsaet2"
                                 << "/tmp/logo.png"
                                 << "Billede2"
                                 << "/tmp/logo.png";
        QTest::newRow("caption") << "Langui_V3"
                                 << "Fragt"
                                 << "Langui_V3"
                                 << "Fragt";
        QTest::newRow("own data") << "EgneData"
                                  << "Kunde 9"
                                  << "EgneData"
                                  << "Kunde 9";
    }
    void panelEditsAreStoredAndShownAgain()
    {
        QFETCH(QString, edited);
        QFETCH(QString, input);
        QFETCH(QString, shownIn);
        QFETCH(QString, shown);
        Fixture f;
        // Kept in named byte arrays so the constData() pointers stay valid for the helper calls
        // that take them.
        const QByteArray editedName = edited.toLatin1(), shownName = shownIn.toLatin1();
        {
            PrintSettingsDialog d(f.conn(), f.install.paths, f.prompter, Language::DK);
            // Every file choice returns the row's input without opening a dialog.
            d.setFileChooser([input] { return input; });
            if (auto* spin = d.findChild<QSpinBox*>(edited))
                spin->setValue(input.toInt());
            else if (auto* line = d.findChild<QLineEdit*>(edited)) {
                // The field is cleared first so that the typed input replaces the stored text
                // instead of being appended to it.
                line->clear();
                typeNamed(&d, editedName.constData(), input);
            } else
                clickNamed(&d, editedName.constData());
            clickNamed(&d, "OKBtn");
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        PrintSettingsDialog again(f.conn(), f.install.paths, f.prompter, Language::DK);
        QString now;
        if (auto* spin = again.findChild<QSpinBox*>(shownIn))
            now = QString::number(spin->value());
        else if (auto* line = again.findChild<QLineEdit*>(shownIn))
            now = line->text();
        else if (auto* box = again.findChild<QCheckBox*>(shownIn))
            now = box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        else
            now = named<QLabel>(&again, shownName.constData())->text();
        QCOMPARE(now, shown);
        QCOMPARE(f.prompter.verdict(), QString());
    }

    // The quick-print counts: a count that is no whole number is refused and nothing kept.
    void quickPrintCounts()
    {
        Fixture f;
        QuickPrintDialog d(f.conn(), f.prompter, Language::DK);
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("Kopier"))->text(), QStringLiteral("2"));
        // "to" is not a whole number, while the delivery-note count set next is valid.
        d.findChild<QLineEdit*>(QStringLiteral("Originaler"))->setText(QStringLiteral("to"));
        d.findChild<QLineEdit*>(QStringLiteral("Foelgesedler"))->setText(QStringLiteral("3"));
        // The refusal prompt is registered in advance, so it counts as expected rather than as a
        // failure.
        f.prompter.expect(QString(), kolbrix::tr(msg::PrintNotANumber, Language::DK));
        QVERIFY(!d.saveAndClose());
        // Even the valid count of 3 is not stored: one bad field keeps all three counts at their
        // stored 1, 2 and 0.
        QCOMPARE(readQuickPrintCounts(f.conn()), (QuickPrintCounts{1, 2, 0}));
        d.findChild<QLineEdit*>(QStringLiteral("Originaler"))->setText(QStringLiteral("2"));
        QVERIFY(d.saveAndClose());
        // With every field valid, the save stores all three counts at once.
        QCOMPARE(readQuickPrintCounts(f.conn()), (QuickPrintCounts{2, 2, 3}));
        QCOMPARE(f.prompter.verdict(), QString());
    }
};

QTEST_MAIN(PrintSettingsDialogTest)
#include "PrintSettingsDialogTest.moc"
