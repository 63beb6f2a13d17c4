/*
 * Gathers what the main window shows from the active set's tables and from small settings files,
 * and returns it as one MainWindowState. It also writes the calculation method and the sum/formula
 * flag into the session. Database reads go through a helper that turns a failing query or an empty
 * result into "keep the default". An older data folder therefore yields the struct's defaults
 * instead of an error.
 */
#include "shell/ShellSettings.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "invoicing/PostingAccounts.h"
#include "store/ActiveSet.h"
#include "store/Paths.h"
#include "store/SetInfo.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

namespace kolbrix
{

using namespace store;

bool saveOfficeChoice(const QString& dataFolder, bool openOffice)
{
    return settings::writeSwitch(Paths::child(dataFolder, QStringLiteral("OfficeSystem.txt")),
                                 openOffice);
}

MainWindowState loadMainWindowState(ActiveSet& set, Session& session, Prompter& prompter)
{
    MainWindowState st;
    Connection& conn = set.connection();
    const QString folder = set.dataFolder();
    const Paths& paths = set.paths();
    auto inFolder = [&](const char* name) {
        return Paths::child(folder, QString::fromLatin1(name));
    };
    auto inAccFont = [&](const char* name) { return paths.accFontFile(QString::fromLatin1(name)); };
    // Reads whose table may be missing in an old folder fall back to the defaults.
    auto firstRow = [&](const QString& sql) -> std::unique_ptr<Sql> {
        try {
            auto q = std::make_unique<Sql>(conn, sql);
            if (q->exec().next())
                return q;
        } catch (const StoreError&) {
        }
        return nullptr;
    };

    st.companyName = setinfo::companyName(conn);
    if (auto q = firstRow(QStringLiteral("SELECT Navn FROM Regnskab")))
        st.setInfoEnabled = !q->value(0).toString().trimmed().isEmpty();
    if (auto q = firstRow(QStringLiteral("SELECT Konto1Nr, Konto2Nr, Konto3Nr, Fakturamomsnr, "
                                         "KoebsmomsNr FROM FakFin"))) {
        st.holding1 = q->value(0).toLongLong();
        st.holding2 = q->value(1).toLongLong();
        st.holding3 = q->value(2).toLongLong();
        st.salesVatAccount = q->value(3).toLongLong();
        st.purchaseVatAccount = q->value(4).toLongLong();
    }
    // The netto flag comes from the set's initialisation, not from a query, so it is set even when
    // every table read below falls back.
    session.netto = set.initialisation().netto();
    if (auto q = firstRow(QStringLiteral("SELECT B1 FROM FlagVarer")))
        st.autoStock = q->value(0).toBool();
    if (auto q = firstRow(QStringLiteral("SELECT Alpha10 FROM Fdsign1 WHERE Logik10 = 1")))
        st.design = q->value(0).toString();

    st.ocr = settings::readSwitch(inAccFont("ocract.inf"), false);
    // Anything read other than "0" after trimming turns the tab on, an empty line included.
    st.tabContact = settings::readLine(inAccFont("tabkon.inf")).trimmed() != u"0";
    st.tabMore = settings::readLine(inAccFont("tabyde.inf")).trimmed() != u"0";
    session.sumAndFormula = settings::readSwitch(inFolder("formel.inf"), false);
    // showNews stays empty when the file does not exist, so the caller can tell "never set" from
    // "off".
    if (settings::exists(inAccFont("nyinfo.inf")))
        st.showNews = settings::readLine(inAccFont("nyinfo.inf")).trimmed() != u"0";

    // 5600 and 6800 are passed as the fallback numbers, together with the message to show when the
    // file has to be repaired.
    st.debtorAccount = invoicing::readCollectiveAccount(
        inFolder("debitorsum.inf"), 5600, msg::DebtorAccountRepaired, prompter, session.language);
    st.creditorAccount =
        invoicing::readCollectiveAccount(inFolder("kreditorsum.inf"), 6800,
                                         msg::CreditorAccountRepaired, prompter, session.language);
    st.errorOccurred = settings::readSwitch(inFolder("ErrorOccur.inf"), false);

    // The chart is there when its first row carries a whole account number and kind.
    st.chartPresent = false;
    // chartPresent defaults to true in the struct but was just forced to false, so a failing query
    // or an empty Finans table reads as no chart. The first row by account number decides, and it
    // needs both fields non-null.
    if (auto q = firstRow(QStringLiteral("SELECT Kontonummer, Typekode FROM Finans ORDER BY "
                                         "Kontonummer"))) {
        st.chartPresent = !q->value(0).isNull() && !q->value(1).isNull();
    }
    const QString office = inFolder("OfficeSystem.txt");
    // Without the file openOffice stays empty; with it, only "1" gives true and any other text
    // gives false.
    if (settings::exists(office))
        st.openOffice = settings::readLine(office).trimmed() == u"1";
    return st;
}

} // namespace kolbrix
