/*
 * Holds the fixed four-way captions of the import window as MessageText constants, each with a
 * Danish and an English text. The window turns them into strings for the session language through
 * tr(). Button captions mark their keyboard mnemonic with "&", following Qt. File filters use Qt's
 * file dialog syntax. The %1 placeholders are filled in by QString::arg.
 */
#pragma once

#include "core/Messages.h"

// The fixed captions of the import tool. An empty German or Chinese caption shows the
// English one.
namespace kolbrix::caption
{

// A short alias, so each constant below can name the four-way choice briefly.
inline constexpr Choice FF = Choice::FourWay;

// The leading blanks are part of the caption and are shown as they stand.
inline constexpr MessageText FerryTitle{FF, "   Moradel - Import / Eksport",
                                        "   Moradel - Import / Export"};
inline constexpr MessageText FerryPageImport{FF, "Import", "Import"};
inline constexpr MessageText FerryPageExport{FF, "Export", "Export"};
// The register import spans two tabs; the window puts the first 18 fields on the first tab and the
// rest on the second.
inline constexpr MessageText FerryPageAccounts1{FF, "Import - Kunder / Lev 1",
                                                "Import - Customers / Supp 1"};
inline constexpr MessageText FerryPageAccounts2{FF, "Import - Kunder / Lev 2",
                                                "Import - Customers / Supp 2"};
// The journal import spans two tabs as well, with 15 fields on the first.
inline constexpr MessageText FerryPageJournal1{FF, "Bogføringstabel 1", "Posting table 1"};
inline constexpr MessageText FerryPageJournal2{FF, "Bogføringstabel 2", "Posting table 2"};

// The letter after "&" becomes the button's Alt shortcut, so two buttons in the same bar should
// not share a letter.
inline constexpr MessageText FerryClose{FF, "Kartotek/&Menu", "Register/&Menu"};
inline constexpr MessageText FerryLoadStock{FF, "Importér &varelager", "Import &stock"};
inline constexpr MessageText FerrySendStock{FF, "Send til varelager", "Send to stock"};
inline constexpr MessageText FerryLoadChart{FF, "Importér &kontoplan", "Import &chart"};
inline constexpr MessageText FerrySendChart{FF, "Send til kontoplan", "Send to chart"};
inline constexpr MessageText FerrySendJournal{FF, "Send til &bogføring", "Send to &journal"};
inline constexpr MessageText FerrySendAccounts{FF, "Send til kar&totek", "Send to regis&ter"};
inline constexpr MessageText FerryLoadColumns{FF, "&Hent fil...", "&Load file..."};
// Qt filter syntax: ";;" separates the choices, and each name is followed by its patterns in
// parentheses. This filter is offered when a column file is loaded into the list pages.
inline constexpr MessageText FerryColumnsFilter{FF, "Tekstfiler (*.txt *.tab *.csv);;Alle filer (*)",
                                                "Text files (*.txt *.tab *.csv);;All files (*)"};

// Label of the row above the column boxes; each box in turn is labelled with the target field it
// fills.
inline constexpr MessageText FerryToColumn{FF, "Til søjle:", "To column:"};
// Label of the row of boxes in which the user types the file column each field is taken from.
inline constexpr MessageText FerryFromColumn{FF, "Fra søjle nr.:", "From column no.:"};
inline constexpr MessageText FerryStartLine{FF, "Start med linie nr.", "Start with line no."};
inline constexpr MessageText FerryImportOf{FF, "Import af:", "Import of:"};
inline constexpr MessageText FerryCustomers{FF, "Kunder", "Customers"};
inline constexpr MessageText FerrySuppliers{FF, "Leverandører", "Suppliers"};
// Filled with the field's number through arg(); the numbering starts again at 1 on the second
// journal tab.
inline constexpr MessageText FerryField{FF, "Felt %1", "Field %1"};
inline constexpr MessageText FerryNoFile{FF, "Ingen fil indlæst", "No file loaded"};

// Offered when a stock file is chosen; the chart filter below is offered when a chart file is
// chosen.
inline constexpr MessageText FerryStockFilter{FF, "Text files (*.txt);;All files (*)",
                                              "Text files (*.txt);;All files (*)"};
inline constexpr MessageText FerryChartFilter{FF, "Tekst filer (*.txt);;Alle filer (*)",
                                              "Text files (*.txt);;All files (*)"};

// Title of the dialog that sendFile() opens before each stock import.
inline constexpr MessageText FerryDivisorTitle{FF, "  Pris regulering", "  Price adjustment"};
// The three texts below are paired with divisors 1, 10 and 100 in askDivisor(); each example shows
// a file price of 1000 after that division.
inline constexpr MessageText FerryDivisor1{FF, "0 decimaler, ingen division       (1000 = 1000,00)",
                                           "0 decimals, no division       (1000 = 1000.00)"};
inline constexpr MessageText FerryDivisor10{FF,
                                            "1 decimal, dividér med 10          (1000 = 100,00)",
                                            "1 decimal, divide by 10          (1000 = 100.00)"};
inline constexpr MessageText FerryDivisor100{FF,
                                             "2 decimaler, dividér med 100       (1000 = 10,00)",
                                             "2 decimals, divide by 100       (1000 = 10.00)"};
// The only button of the divisor dialog; it accepts the dialog.
inline constexpr MessageText FerryContinue{FF, "Fortsæt", "Continue"};

// Shown as the whole content of the Export tab; that tab has no controls of its own.
inline constexpr MessageText FerryExportGuide{
    FF,
    "Brug \"Vis udskrift\" til at eksportere data:\n"
    "I kontooversigten vælges det, der skal eksporteres.\n"
    "- Klik på Vis udskrift.\n"
    "- Klik på Gem Iconet.\n"
    "- Vælg filtype f.eks.: *.txt eller *.csv (International standard)\n"
    "- Klik på OK.\n\n"
    "Kolbrix support: se README for kontakt.",
    "Use \"Show printout\" to export data:\n"
    "In the account overview choose what to export.\n"
    "- Click Show printout.\n"
    "- Click the Save icon.\n"
    "- Choose a file type, e.g. *.txt or *.csv (international standard)\n"
    "- Click OK.\n\n"
    "Kolbrix support: see README for contact."};

} // namespace kolbrix::caption
