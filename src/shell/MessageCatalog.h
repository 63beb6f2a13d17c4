#pragma once

#include "shell/Messages.h"

// Every user message of the system, with its Danish, English, German and Chinese texts.
// An empty German or Chinese text shows the English one (see tr()).
namespace kolbrix::msg
{

// Language switch
inline constexpr MessageText LanguageSwitchQuestion{
    Choice::FourWay,
    "Du skal genstarte programmet ved sprogskifte. Vil du fortsætte?",
    "You must restart the program at language switch. Continue?",
    "Sie müssen das Programm beim Sprachwechsel neu starten. Fortfahren?",
    "切换语言后必须重新启动程序。是否继续？",
};

// Reading typed numbers. These warnings belong to the number format or to the amount field,
// not to the language, so each shows one text in every language.
inline constexpr MessageText TooManyCommasDK{Choice::FourWay, "For mange kommaer! ",
                                             "For mange kommaer! ", "", ""};
inline constexpr MessageText TooManyPointsUS{Choice::FourWay, "To many \".\"", "To many \".\"", "",
                                             ""};
inline constexpr MessageText TooManyCommasNO{Choice::FourWay, "To many \",\"", "To many \",\"", "",
                                             ""};
inline constexpr MessageText MinusNotValid{Choice::FourWay, "Minus tegn er ikke gyldigt !",
                                           "Minus tegn er ikke gyldigt !", "", ""};

// Main window: show and end
inline constexpr MessageText DebtorAccountRepaired{
    Choice::FourWay,
    "Debitor samlekonto er ikke korrekt! Nu indsættes nummer: 5600 automatisk",
    "Debtor account is not correct! Standard: 5600 will be used",
    "Das Debitorensammelkonto ist nicht korrekt! Die Nummer 5600 wird jetzt eingesetzt.",
};
inline constexpr MessageText CreditorAccountRepaired{
    Choice::FourWay,
    "Kreditor samlekonto er ikke korrekt! Nu indsættes nummer: 6800 automatisk",
    "Creditor account is not correct! Standard: 6800 will be used",
    "Das Kreditorensammelkonto ist nicht korrekt! Die Nummer 6800 wird jetzt eingesetzt.",
};
inline constexpr MessageText ChartMissing{
    Choice::FourWay, "Kontoplanen mangler!", "The the chart of accounts is missing!",
    "Der Kontenplan fehlt!",
};
inline constexpr MessageText QuitQuestion{
    Choice::FourWay, "Skal Moradel afsluttes?", "Quit Kolbrix now?", "Moradel jetzt beenden?",
};
inline constexpr MessageText QuitCaption{Choice::FourWay, "Afslut", "Exit", "Beenden"};
inline constexpr MessageText BackupFailed{
    Choice::FourWay,
    "Sikkerhedskopien kunne ikke laves i mappen \"%1\": %2\nRegnskabet er ikke ændret, og "
    "Moradel lukkes nu.",
    "The backup could not be made in the folder \"%1\": %2\nThe accounts are unchanged, and "
    "Moradel closes now.",
    "Die Sicherungskopie konnte im Ordner \"%1\" nicht angelegt werden: %2\nDie Buchhaltung "
    "ist unverändert, und Moradel wird jetzt beendet.",
};
inline constexpr MessageText BackupActive{
    Choice::FourWay, "Sikkerhedskopiering aktiv", "Back up is active", "Sicherung läuft",
};
inline constexpr MessageText WaitCaption{
    Choice::FourWay, "Et øjeblik....", "Please wait a moment...", "Einen Augenblick....",
};
inline constexpr MessageText NotAvailableYet{
    Choice::FourWay, "Denne funktion er ikke klar endnu.", "This function is not ready yet.",
    "Diese Funktion ist noch nicht verfügbar.",
};

// General ledger: the period computation
inline constexpr MessageText ChartErrors{
    Choice::FourWay, "Undersøg din kontoplan. Der er fejl i kontoplanen!",
    "Check your accounts. There are errors in the chart of accounts!",
    "Prüfen Sie Ihren Kontenplan. Der Kontenplan enthält Fehler!",
};
// %1 account number, %2 account name, %3 the column ("Kontonummer", "Formel", "Saldokode").
inline constexpr MessageText ChartErrorAccount{
    Choice::FourWay, "Konto %1 \"%2\": feltet %3 kan ikke læses som et helt tal.",
    "Account %1 \"%2\": the field %3 cannot be read as a whole number.",
    "Konto %1 \"%2\": das Feld %3 ist keine ganze Zahl.",
};
inline constexpr MessageText CalculatingAccounts{
    Choice::FourWay, "Et øjeblik... Beregner konti   ", "Calculates accounts...",
    "Einen Augenblick... Konten werden berechnet",
};
inline constexpr MessageText CalculatingSumAccounts{
    Choice::FourWay, "Et øjeblik... Beregner sumkonti", "Calculates accounts...",
    "Einen Augenblick... Summenkonten werden berechnet",
};
inline constexpr MessageText CalculatingBalance{
    Choice::FourWay, "Et øjeblik... Beregner balance ", "Calculates accounts...",
    "Einen Augenblick... Bilanz wird berechnet",
};

// Data store: data folder, network busy flag, upgrades
inline constexpr MessageText NetworkBusy{
    Choice::FourWay,
    "Netværket er optaget. Prøv igen!",
    "The network is busy. Try again!",
    "Das Netzwerk ist belegt. Versuchen Sie es erneut!",
    "网络正忙。请重试！",
};
inline constexpr MessageText AutoUpdateText{
    Choice::FourWay,
    "Moradel bliver nu automatisk opdateret.",
    "Moradel will now be updated automatically.",
    "Moradel wird jetzt automatisch aktualisiert.",
    "Moradel 现在将自动更新。",
};
inline constexpr MessageText AutoUpdateCaption{
    Choice::FourWay, "Automatisk Opdatering", "Automatic Update", "Automatische Aktualisierung",
    "自动更新",
};
// Names the menu entry, so German and Chinese wait for those menus' captions.
inline constexpr MessageText SetMovedText{
    Choice::FourWay,
    "Regnskabet er flyttet eller slettet. Moradel vælger standard regnskabet. Brug "
    "\"Skift regnskab\""
    " til at finde regnskabet eller skift til andet regnskab.",
    "The accounting set has been moved or deleted. Moradel selects the default set. Use "
    "\"Change accounting set\""
    " to find the set or change to another set.",
    "",
    "",
};
inline constexpr MessageText SetMovedCaption{
    Choice::FourWay, "Automatisk regnskabsskift", "Automatic change of accounting set", "", "",
};
inline constexpr MessageText DatabasesUpdating{
    Choice::FourWay,
    "Dine databaser bliver nu opdateret! Klik på OK.",
    "Your databases will be updated! Click on OK.",
    "Ihre Datenbanken werden jetzt aktualisiert! Klicken Sie auf OK.",
    "您的数据库即将更新！请单击 OK。",
};
inline constexpr MessageText RestartProgram{
    Choice::FourWay,        "Programmet skal genstartes!",
    "Restart the program!", "Das Programm muss neu gestartet werden!",
    "必须重新启动程序！",
};

// Start code: the start window, "Skift kode" and the start window's own captions.
// The description names no captions for these messages; they use the program's title, and
// the messages of "Skift kode" the title of its input boxes.
inline constexpr MessageText ProgramTitle{
    Choice::FourWay, "Kolbrix - Moradel", "Kolbrix - Moradel", "Kolbrix - Moradel",
    "Kolbrix - Moradel",
};
// Only English drops the second half of the product name.
inline constexpr MessageText ProductLabel{Choice::TwoWay, "Kolbrix - Moradel", "Kolbrix"};
inline constexpr MessageText WrongStartCode{
    Choice::FourWay,
    "Forkert kode. Indtastningen er registeret !",
    "Wrong password. The entry has been registered!",
    "Falsches Passwort. Die Eingabe wurde registriert!",
    "密码错误。此次输入已被记录！",
};
inline constexpr MessageText TooManyWrongCodes{
    Choice::FourWay,
    "Der er indtastet mindst 3 forkerte koder ! Programmet afsluttes. Kontakt Ternvik eller "
    "indtast den rigtige kode !",
    "At least 3 wrong passwords have been entered! The program will now end. Contact Ternvik "
    "or enter the right password!",
    "Es wurden mindestens 3 falsche Passwörter eingegeben! Das Programm wird beendet. "
    "Kontaktieren Sie Ternvik oder geben Sie das richtige Passwort ein!",
    "已输入至少 3 次错误密码！程序将退出。请联系 Ternvik 或输入正确的密码！",
};
inline constexpr MessageText ChangeCodeTitle{
    Choice::FourWay, "Skift kodeord", "Change your password", "Passwort ändern", "更改密码",
};
inline constexpr MessageText ChangeCodeOldPrompt{
    Choice::FourWay, "Indtast gammel kode", " Enter old password", " Altes Passwort eingeben",
    "输入旧密码",
};
inline constexpr MessageText ChangeCodeNewPrompt{
    Choice::FourWay, "Indtast ny kode", " Enter new password", " Neues Passwort eingeben",
    "输入新密码",
};
inline constexpr MessageText ChangeCodeAgainPrompt{
    Choice::FourWay, "Indtast ny kode igen", " Enter new password again",
    " Neues Passwort erneut eingeben", "再次输入新密码",
};
inline constexpr MessageText ChangeCodeWrongOld{
    Choice::FourWay, "Forkert kode. Indtastningen er registeret!", "Incorrect password!",
    "Falsches Passwort!", "密码错误！",
};
inline constexpr MessageText ChangeCodeMismatch{
    Choice::FourWay,
    "De nye koder var forskellige. Kodeskift annulleret!",
    "The new password was different. Password change was canceled!",
    "Die neuen Passwörter waren verschieden. Passwortänderung abgebrochen!",
    "两次输入的新密码不一致。密码更改已取消！",
};
inline constexpr MessageText CodeChanged{
    Choice::FourWay, "Koden er nu ændret til ny!", "Password changed!", "Passwort geändert!",
    "密码已更改！",
};
// Captions of the start window.
inline constexpr MessageText StartButton{Choice::FourWay, "Start", "Start", "Start", "开始"};
inline constexpr MessageText ChangeCodeButton{
    Choice::FourWay, "Skift kode", "Change password", "Passwort ändern", "更改密码",
};
inline constexpr MessageText CodeLabel{Choice::FourWay, "Kode", "Password", "Passwort", "密码"};
inline constexpr MessageText LastUsedLabel{
    Choice::FourWay, "Anvendt sidste gang", "Last used", "Zuletzt verwendet", "上次使用",
};
inline constexpr MessageText WrongCodeUsedLabel{
    Choice::FourWay, "Forkert kode brugt", "Wrong password used", "Falsches Passwort verwendet",
    "使用了错误密码",
};
inline constexpr MessageText WrongCodeCountLabel{
    Choice::FourWay, "   Forkert kode er anvendt    ", "   Wrong password has been used    ",
    "   Falsches Passwort wurde verwendet    ", "   错误密码已使用    ",
};
inline constexpr MessageText WrongCodeTimes{Choice::FourWay, " gang(e)", " time(s)", " Mal",
                                            " 次"};

// Error log and error report
inline constexpr MessageText UnknownError{
    Choice::FourWay, "Ukendt fejl", "Unknown error", "Unbekannter Fehler", "未知错误",
};
inline constexpr MessageText SelfRepairText{
    Choice::FourWay,
    "Automatisk fejlretning. Programmet skal startes igen!",
    "Automatic error correction. The program must be restarted!",
    "Automatische Fehlerkorrektur. Das Programm muss neu gestartet werden!",
    "自动纠错。必须重新启动程序！",
};
// The caption is the same in every language.
inline constexpr MessageText SelfRepairCaption{
    Choice::FourWay, "Error control", "Error control", "Error control", "Error control",
};
inline constexpr MessageText ErrorReportCaption{
    Choice::FourWay, "Error Log", "Error Log", "Error Log", "Error Log",
};
inline constexpr MessageText ErrorReportSending{
    Choice::FourWay,
    "Et øjeblik, fejlrapporten sendes til support.",
    "One moment, the error report is being sent to support.",
    "Einen Moment, der Fehlerbericht wird an den Support gesendet.",
    "请稍候，错误报告正在发送给技术支持。",
};
inline constexpr MessageText ErrorReportThanks{
    Choice::FourWay, "Tak for hjælpen.", "Thank you for your help.", "Danke für Ihre Hilfe.",
    "感谢您的帮助。",
};
// %1 is the report folder.
inline constexpr MessageText ErrorReportSavedIn{
    Choice::FourWay,
    "Fejlrapporten er gemt i mappen %1",
    "The error report has been saved in the folder %1",
    "Der Fehlerbericht wurde im Ordner %1 gespeichert",
    "错误报告已保存在文件夹 %1 中",
};
// %1 is the report folder.
inline constexpr MessageText ErrorReportNotSent{
    Choice::FourWay,
    "Fejlrapporten kunne ikke sendes nu. Den er gemt i mappen %1 og tilbydes igen ved næste "
    "start.",
    "The error report could not be sent now. It has been saved in the folder %1 and will be "
    "offered again at the next start.",
    "Der Fehlerbericht konnte jetzt nicht gesendet werden. Er wurde im Ordner %1 gespeichert "
    "und wird beim nächsten Start erneut angeboten.",
    "错误报告暂时无法发送。它已保存在文件夹 %1 中，下次启动时将再次提供。",
};
// Written on stderr when the error log cannot take the error. %1 is the folder, %2 the error.
inline constexpr MessageText ErrorNotLogged{
    Choice::FourWay,
    "Fejlen kunne ikke gemmes i fejlloggen \"%1\": %2",
    "The error could not be saved in the error log \"%1\": %2",
    "Der Fehler konnte nicht im Fehlerprotokoll \"%1\" gespeichert werden: %2",
    "无法将错误保存到错误日志 \"%1\"：%2",
};

} // namespace kolbrix::msg
