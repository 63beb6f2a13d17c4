/*
 * Holds every user message as an inline constexpr MessageText constant, grouped under comments
 * naming the window or part that shows it. Each entry gives a Choice value and then its texts in a
 * fixed order: Danish, English, German, Chinese. TwoWay entries carry only Danish and English, and
 * several FourWay entries leave German or Chinese empty or give no Chinese at all. Texts holding
 * %1 or %2 have numbered places for values, named in the comment above the entry where one is
 * given. Because the constants are inline, every file that includes this header shares one
 * definition.
 */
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
// Danish and English hold the same text and German and Chinese are left empty; this is how the
// one-text rule above is kept.
inline constexpr MessageText TooManyPointsUS{Choice::FourWay, "To many \".\"", "To many \".\"", "",
                                             ""};
// Built the same way as the point warning above, for a comma.
inline constexpr MessageText TooManyCommasNO{Choice::FourWay, "To many \",\"", "To many \",\"", "",
                                             ""};
// The Danish and English slots hold one identical Danish text, in line with the rule above.
inline constexpr MessageText MinusNotValid{Choice::FourWay, "Minus tegn er ikke gyldigt !",
                                           "Minus tegn er ikke gyldigt !", "", ""};

// Main window: show and end
inline constexpr MessageText DebtorAccountRepaired{
    Choice::FourWay,
    "Debitor samlekonto er ikke korrekt! Nu indsættes nummer: 5600 automatisk",
    "Debtor account is not correct! Standard: 5600 will be used",
    "Das Debitorensammelkonto ist nicht korrekt! Die Nummer 5600 wird jetzt eingesetzt.",
};
// The account number is written into every text of this message and the one above it. A change to
// the number that gets inserted must therefore be copied into each language. No Chinese text is
// given.
inline constexpr MessageText CreditorAccountRepaired{
    Choice::FourWay,
    "Kreditor samlekonto er ikke korrekt! Nu indsættes nummer: 6800 automatisk",
    "Creditor account is not correct! Standard: 6800 will be used",
    "Das Kreditorensammelkonto ist nicht korrekt! Die Nummer 6800 wird jetzt eingesetzt.",
};
// Like the other main-window messages, this one has no Chinese text.
inline constexpr MessageText ChartMissing{
    Choice::FourWay, "Kontoplanen mangler!", "The the chart of accounts is missing!",
    "Der Kontenplan fehlt!",
};
// The program name is written into each text, so a change of name must be made here too.
inline constexpr MessageText QuitQuestion{
    Choice::FourWay, "Skal Moradel afsluttes?", "Quit Kolbrix now?", "Moradel jetzt beenden?",
};
// A short caption with Danish, English and German texts only.
inline constexpr MessageText QuitCaption{Choice::FourWay, "Afslut", "Exit", "Beenden"};
// %1 goes inside quotes as the folder, and %2 follows the colon. The \n splits the message into
// two lines, and the second line says the accounts were left unchanged.
inline constexpr MessageText BackupFailed{
    Choice::FourWay,
    "Sikkerhedskopien kunne ikke laves i mappen \"%1\": %2\nRegnskabet er ikke ændret, og "
    "Moradel lukkes nu.",
    "The backup could not be made in the folder \"%1\": %2\nThe accounts are unchanged, and "
    "Moradel closes now.",
    "Die Sicherungskopie konnte im Ordner \"%1\" nicht angelegt werden: %2\nDie Buchhaltung "
    "ist unverändert, und Moradel wird jetzt beendet.",
};
// A notice text for while a backup runs, with no Chinese text.
inline constexpr MessageText BackupActive{
    Choice::FourWay, "Sikkerhedskopiering aktiv", "Back up is active", "Sicherung läuft",
};
// A caption-length wait text; German and Danish read alike, English is phrased as a request.
inline constexpr MessageText WaitCaption{
    Choice::FourWay, "Et øjeblik....", "Please wait a moment...", "Einen Augenblick....",
};
// A general notice for a function that has nothing to do yet.
inline constexpr MessageText NotAvailableYet{
    Choice::FourWay, "Denne funktion er ikke klar endnu.", "This function is not ready yet.",
    "Diese Funktion ist noch nicht verfügbar.",
};

// Chart of accounts: the grid's cell edits, deleting accounts, the toolbar's questions
inline constexpr MessageText StartWithAccountNumber{
    Choice::FourWay, "Start altid med Kontonummer", "Always start with Account Number",
    "Beginnen Sie immer mit der Kontonummer", "请始终先输入科目编号",
};
// The range 0 to 79999 is written into all four texts, so any change to the range the grid accepts
// must be copied into each of them.
inline constexpr MessageText AccountNumberInvalid{
    Choice::FourWay, "Kontonummeret skal være et helt tal fra 0 til 79999.",
    "The account number must be a whole number from 0 to 79999.",
    "Die Kontonummer muss eine ganze Zahl von 0 bis 79999 sein.",
    "科目编号必须是 0 到 79999 之间的整数。",
};
// %1 the account number.
inline constexpr MessageText AccountNumberTaken{
    Choice::FourWay, "Kontonummer %1 findes allerede i kontoplanen.",
    "Account number %1 already exists in the chart of accounts.",
    "Die Kontonummer %1 gibt es bereits im Kontenplan.", "科目编号 %1 已存在于科目表中。",
};
// %1 the account name.
inline constexpr MessageText AccountNameTakenChart{
    Choice::FourWay, "Kontonavnet \"%1\" findes allerede i kontoplanen. Kontonavne skal være forskellige.",
    "The account name \"%1\" already exists in the chart of accounts. Account names must differ.",
    "Der Kontoname \"%1\" existiert bereits im Kontenplan. Kontonamen müssen verschieden sein.",
    "科目名称“%1”已存在于科目表中。科目名称必须各不相同。",
};
// %1 the account name.
inline constexpr MessageText AccountNameTakenRegister{
    Choice::FourWay, "Kontonavnet \"%1\" findes allerede som kunde/leverandørkontonavn. Kontonavne skal være forskellige.",
    "The account name \"%1\" already exists as a customer/supplier account name. Account names must differ.",
    "Der Kontoname \"%1\" existiert bereits als Kunden-/Lieferantenkonto. Kontonamen müssen verschieden sein.",
    "科目名称“%1”已作为客户/供应商账户名称存在。科目名称必须各不相同。",
};
// The limit of 50 characters lives in all four texts and must follow any change to the real limit.
inline constexpr MessageText AccountNameTooLong{
    Choice::FourWay, "Kontonavnet må højst være på 50 tegn.",
    "The account name can have at most 50 characters.",
    "Der Kontoname darf höchstens 50 Zeichen lang sein.", "科目名称最多 50 个字符。",
};
// Each text spells out codes 0 to 3 with their meaning, so adding a kind means editing all three
// texts. No Chinese text is given.
inline constexpr MessageText KindCodeInvalid{
    Choice::FourWay, "Typekode skal være 0, 1, 2 eller 3 (0=Drift, 1=Status, 2=Overskrift, 3=Sumkonto).",
    "The type code must be 0, 1, 2 or 3 (0=Operating, 1=Balance, 2=Heading, 3=Sum account).",
    "Der Typcode muss 0, 1, 2 oder 3 sein (0=Betrieb, 1=Bilanz, 2=Überschrift, 3=Summenkonto).",
};
// The texts list codes 0 to 2 with their meaning. They say only that the code must be a whole
// number and name no upper limit.
inline constexpr MessageText VatCodeInvalid{
    Choice::FourWay, "Momskode skal være et helt tal (0=Momsfri, 1=Indgående moms, 2=Udgående moms).",
    "The VAT code must be a whole number (0=VAT-free, 1=Input VAT, 2=Output VAT).",
    "Der MwSt.-Code muss eine ganze Zahl sein (0=MwSt.-frei, 1=Vorsteuer, 2=Umsatzsteuer).",
};
// A refusal, not a question. It gives the booked entries as the reason the account stays.
inline constexpr MessageText AccountHasPostings{
    Choice::FourWay, "Må IKKE slettes, da der findes bogførte poster på kontoen !",
    "Should not be deleted, as there are booked entries in this account!",
    "Darf NICHT gelöscht werden, da es gebuchte Posten auf dem Konto gibt!",
    "不得删除，因为该科目中有已过账的分录！",
};
// A question. DeleteAccountConfirm below is a plain statement announcing the deletion.
inline constexpr MessageText DeleteAccountQuestion{
    Choice::FourWay, "Skal alle kontooplysningerne slettes ?",
    "Should all account information be deleted?",
    "Sollen alle Kontoangaben gelöscht werden?", "是否删除所有科目信息？",
};
// Worded as a statement, with nothing to answer, unlike the question above.
inline constexpr MessageText DeleteAccountConfirm{
    Choice::FourWay, "Alle kontooplysningerne bliver nu slettet !",
    "All account information is now being deleted!",
    "Alle Kontoangaben werden jetzt gelöscht!", "所有科目信息即将被删除！",
};
// The shortest of the delete questions. CaseDeleteQuestion below asks the same about an item.
inline constexpr MessageText GridDeleteQuestion{
    Choice::FourWay, "Slet post?", "Delete record?", "Datensatz löschen?", "删除记录？",
};
// A question about keeping new data. The two below ask about discarding an edit or discarding new
// data.
inline constexpr MessageText SaveNewDataQuestion{
    Choice::FourWay, "Skal de nye oplysninger gemmes ?", "Should the new data be saved?",
    "Sollen die neuen Angaben gespeichert werden?", "是否保存新数据？",
};
// A general cancel question with no object named.
inline constexpr MessageText CancelEditQuestion{
    Choice::FourWay, "Vil du annullére ?", "Do you want to cancel?", "Wollen Sie abbrechen?",
    "是否取消？",
};
// A cancel question that names the new information as what would be discarded.
inline constexpr MessageText CancelNewQuestion{
    Choice::FourWay, "Skal de nye oplysninger annulléres ?",
    "Should the new information be canceled?",
    "Sollen die neuen Angaben verworfen werden?", "是否取消新信息？",
};
// A delete question about one item. The message below refuses the deletion when the item is a
// system account.
inline constexpr MessageText CaseDeleteQuestion{
    Choice::FourWay, "Skal posten slettes ?", "Should the item be deleted?",
    "Soll der Posten gelöscht werden?", "是否删除该项？",
};
// A refusal text with no question.
inline constexpr MessageText SystemCaseNotDeletable{
    Choice::FourWay, "Systemkonto kan ikke slettes !", "System account cannot be deleted!",
    "Systemkonto kann nicht gelöscht werden!", "系统科目不能删除！",
};
// %1 is the file name, quoted in each text. No Chinese text is given.
inline constexpr MessageText ChartFileNotOpened{
    Choice::FourWay, "Filen \"%1\" kunne ikke åbnes.", "The file \"%1\" could not be opened.",
    "Die Datei \"%1\" konnte nicht geöffnet werden.",
};
// The settings file of "Fjern alle 0-konti" could not be written; %1 is the file.
inline constexpr MessageText ZeroAccountsFileNotWritten{
    Choice::FourWay, "Indstillingen kunne ikke gemmes i \"%1\".",
    "The setting could not be saved in \"%1\".",
    "Die Einstellung konnte nicht in \"%1\" gespeichert werden.",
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
// The three progress texts share one English text. Only Danish and German name the stage. The
// Danish texts are padded with spaces so all three reach the same length.
inline constexpr MessageText CalculatingAccounts{
    Choice::FourWay, "Et øjeblik... Beregner konti   ", "Calculates accounts...",
    "Einen Augenblick... Konten werden berechnet",
};
// The second stage. Its Danish text fills the same length as the padded one above.
inline constexpr MessageText CalculatingSumAccounts{
    Choice::FourWay, "Et øjeblik... Beregner sumkonti", "Calculates accounts...",
    "Einen Augenblick... Summenkonten werden berechnet",
};
// The third stage. Its Danish text is padded with one trailing space to match the other two.
inline constexpr MessageText CalculatingBalance{
    Choice::FourWay, "Et øjeblik... Beregner balance ", "Calculates accounts...",
    "Einen Augenblick... Bilanz wird berechnet",
};

// Accounting sets: making and switching
inline constexpr MessageText NewSetTitle{Choice::TwoWay, "Indsæt tekst", "Insert text "};
// Like NewSetTitle above, TwoWay, so only a Danish and an English text exist.
inline constexpr MessageText NewSetPrompt{Choice::TwoWay, "Skriv navnet på det nye regnskab:",
                                          "Enter the name of the new accounting:"};
// A TwoWay message with two short texts.
inline constexpr MessageText WrongEncoding{Choice::TwoWay, "Forkert tegnsæt!", "Wrong encoding !"};
// The same word in both languages.
inline constexpr MessageText InformationCaption{Choice::TwoWay, "Information", "Information"};
// Both slots hold the same Danish text, which lists the characters a file name may not contain.
// The backslash and quote are escaped in the source.
inline constexpr MessageText InvalidFileName{
    Choice::TwoWay, "Filnavnet indeholder ugyldige tegn! Eks.: \\/:*?\"<>|",
    "Filnavnet indeholder ugyldige tegn! Eks.: \\/:*?\"<>|"};
// The same caption text in both languages.
inline constexpr MessageText WindowsInformation{Choice::TwoWay, "Windows information",
                                                "Windows information"};
// A refusal text used when a set with that name already exists.
inline constexpr MessageText SetExists{Choice::TwoWay, "Regnskabet er allerede oprettet!",
                                       "The accounts are already created!"};
// %1 is the name of the set.
inline constexpr MessageText SetCreated{Choice::TwoWay, "Regnskabet \"%1\" er nu oprettet   ",
                                        "Accounts \"%1\" has been created   "};
// A progress caption with Danish and English texts only.
inline constexpr MessageText CreatingSet{Choice::TwoWay, "Opretter regnskab / periode",
                                         "Creating accounts / period"};

// Start window: the updater of older data folders
inline constexpr MessageText MigratorButton{Choice::FourWay, "Opdatér gammelt regnskab",
                                            "Update older accounts", "Alte Buchhaltung aktualisieren"};

// Data store: data folder, network busy flag, upgrades
inline constexpr MessageText NetworkBusy{
    Choice::FourWay,
    "Netværket er optaget. Prøv igen!",
    "The network is busy. Try again!",
    "Das Netzwerk ist belegt. Versuchen Sie es erneut!",
    "网络正忙。请重试！",
};
// A notice that an automatic update follows. All four texts are given and each contains the
// program name.
inline constexpr MessageText AutoUpdateText{
    Choice::FourWay,
    "Moradel bliver nu automatisk opdateret.",
    "Moradel will now be updated automatically.",
    "Moradel wird jetzt automatisch aktualisiert.",
    "Moradel 现在将自动更新。",
};
// The caption matching the update notice, in all four languages.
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
// German and Chinese are left empty, as in SetMovedText above, so those languages show the English
// caption.
inline constexpr MessageText SetMovedCaption{
    Choice::FourWay, "Automatisk regnskabsskift", "Automatic change of accounting set", "", "",
};
// Each text, the Chinese one included, names the button OK in Latin letters.
inline constexpr MessageText DatabasesUpdating{
    Choice::FourWay,
    "Dine databaser bliver nu opdateret! Klik på OK.",
    "Your databases will be updated! Click on OK.",
    "Ihre Datenbanken werden jetzt aktualisiert! Klicken Sie auf OK.",
    "您的数据库即将更新！请单击 OK。",
};
// A short restart notice in all four languages.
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
// Says the wrong entry was recorded. TooManyWrongCodes below writes the limit of 3 into every
// text, so a change to that limit must be copied into all four.
inline constexpr MessageText WrongStartCode{
    Choice::FourWay,
    "Forkert kode. Indtastningen er registeret !",
    "Wrong password. The entry has been registered!",
    "Falsches Passwort. Die Eingabe wurde registriert!",
    "密码错误。此次输入已被记录！",
};
// The count 3 appears in each language's text.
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
// The caption for the boxes that change the code. The prompts below are shown under it.
inline constexpr MessageText ChangeCodeTitle{
    Choice::FourWay, "Skift kodeord", "Change your password", "Passwort ändern", "更改密码",
};
// The English and German prompts start with a space and the Danish and Chinese ones do not. The
// two prompts below follow the same pattern.
inline constexpr MessageText ChangeCodeOldPrompt{
    Choice::FourWay, "Indtast gammel kode", " Enter old password", " Altes Passwort eingeben",
    "输入旧密码",
};
// The second of the three prompts, asking for the new code once.
inline constexpr MessageText ChangeCodeNewPrompt{
    Choice::FourWay, "Indtast ny kode", " Enter new password", " Neues Passwort eingeben",
    "输入新密码",
};
// The third prompt, asking for the new code a second time so the two entries can be compared.
inline constexpr MessageText ChangeCodeAgainPrompt{
    Choice::FourWay, "Indtast ny kode igen", " Enter new password again",
    " Neues Passwort erneut eingeben", "再次输入新密码",
};
// Only the Danish text says the entry was recorded. The other languages just say the code was
// wrong.
inline constexpr MessageText ChangeCodeWrongOld{
    Choice::FourWay, "Forkert kode. Indtastningen er registeret!", "Incorrect password!",
    "Falsches Passwort!", "密码错误！",
};
// The text for when the two new entries differ. It says the change was abandoned.
inline constexpr MessageText ChangeCodeMismatch{
    Choice::FourWay,
    "De nye koder var forskellige. Kodeskift annulleret!",
    "The new password was different. Password change was canceled!",
    "Die neuen Passwörter waren verschieden. Passwortänderung abgebrochen!",
    "两次输入的新密码不一致。密码更改已取消！",
};
// The success text that ends a code change.
inline constexpr MessageText CodeChanged{
    Choice::FourWay, "Koden er nu ændret til ny!", "Password changed!", "Passwort geändert!",
    "密码已更改！",
};
// Captions of the start window.
inline constexpr MessageText StartButton{Choice::FourWay, "Start", "Start", "Start", "开始"};
// A button caption that uses the same words as the ChangeCodeTitle question caption.
inline constexpr MessageText ChangeCodeButton{
    Choice::FourWay, "Skift kode", "Change password", "Passwort ändern", "更改密码",
};
// A one-word label in each language.
inline constexpr MessageText CodeLabel{Choice::FourWay, "Kode", "Password", "Passwort", "密码"};
// A label for the time of last use.
inline constexpr MessageText LastUsedLabel{
    Choice::FourWay, "Anvendt sidste gang", "Last used", "Zuletzt verwendet", "上次使用",
};
// A label reporting that a wrong code was entered.
inline constexpr MessageText WrongCodeUsedLabel{
    Choice::FourWay, "Forkert kode brugt", "Wrong password used", "Falsches Passwort verwendet",
    "使用了错误密码",
};
// Leading and trailing spaces are part of every text, the Chinese one included.
inline constexpr MessageText WrongCodeCountLabel{
    Choice::FourWay, "   Forkert kode er anvendt    ", "   Wrong password has been used    ",
    "   Falsches Passwort wurde verwendet    ", "   错误密码已使用    ",
};
// Each text starts with a space, which separates it from a count written before it, for example "3
// gang(e)".
inline constexpr MessageText WrongCodeTimes{Choice::FourWay, " gang(e)", " time(s)", " Mal",
                                            " 次"};

// Error log and error report
inline constexpr MessageText UnknownError{
    Choice::FourWay, "Ukendt fejl", "Unknown error", "Unbekannter Fehler", "未知错误",
};
// A notice in all four languages that asks for a restart.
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
// Like the caption above it, one text for every language.
inline constexpr MessageText ErrorReportCaption{
    Choice::FourWay, "Error Log", "Error Log", "Error Log", "Error Log",
};
// A wait text shown while the report is on its way.
inline constexpr MessageText ErrorReportSending{
    Choice::FourWay,
    "Et øjeblik, fejlrapporten sendes til support.",
    "One moment, the error report is being sent to support.",
    "Einen Moment, der Fehlerbericht wird an den Support gesendet.",
    "请稍候，错误报告正在发送给技术支持。",
};
// A short thanks in all four languages.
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
