/*
 * Each entry below is one const MessageText built from a Choice followed by its texts in the order
 * Danish, English, German and Chinese. Every Choice::TwoWay entry gives Danish and English only;
 * Choice::FourWay entries give two to four texts, some of them empty strings. Texts with %1, %2
 * and higher carry numbered markers for values such as folder names, account numbers, counts or
 * reasons. Keep the same markers in every language of one entry, or a value shows in one language
 * and is lost in another. Many entries work as sets, such as a question and its caption, and the
 * comments below name these links.
 */
#include "core/MessageCatalog.h"

// The texts of the messages declared in the header, in its order.
namespace kolbrix::msg
{

// All four languages are given, so the question reads in whichever language is active before the
// switch; it is one of the few long questions with a Chinese text.
const MessageText LanguageSwitchQuestion{
    Choice::FourWay,
    "Du skal genstarte programmet ved sprogskifte. Vil du fortsætte?",
    "You must restart the program at language switch. Continue?",
    "Sie müssen das Programm beim Sprachwechsel neu starten. Fortfahren?",
    "切换语言后必须重新启动程序。是否继续？",
};
// German and Chinese are empty strings; the space after the "!" is part of both non-empty texts.
const MessageText TooManyCommasDK{Choice::FourWay, "For mange kommaer! ", "For mange kommaer! ", "",
                                  ""};
// Belongs with the 123,456,789.00 number format, where the point is the one decimal mark, so a
// second point in an amount is one too many.
const MessageText TooManyPointsUS{Choice::FourWay, "To many \".\"", "To many \".\"", "", ""};
// Counterpart for the 123 456 789,00 format, whose one decimal mark is the comma; like
// TooManyPointsUS, it leaves German and Chinese empty.
const MessageText TooManyCommasNO{Choice::FourWay, "To many \",\"", "To many \",\"", "", ""};
// Leaves German and Chinese as empty strings, like the three number-entry messages above it.
const MessageText MinusNotValid{Choice::FourWay, "Minus tegn er ikke gyldigt !",
                                "Minus tegn er ikke gyldigt !", "", ""};
// %1 is the amount as typed and %2 the value it is read as; %2 appears twice in each language, so
// both places show one number. Example: "1,250" in the 123,456,789.00 format reads as 1250, not as
// one and a quarter, and the user is asked to confirm that reading.
const MessageText DecimalCommaInUsFormat{
    Choice::FourWay,
    "Talformatet er 123,456,789.00, hvor komma adskiller tusinder: \"%1\" læses som %2.\nEr "
    "kommaet ment som decimalkomma, så vælg Nej og skriv beløbet med punktum, eller vælg "
    "talformatet 123.456.890,00 under Hjælp.\nSkal beløbet læses som %2?",
    "The number format is 123,456,789.00, where a comma separates thousands: \"%1\" reads as "
    "%2.\nIf the comma is meant as a decimal comma, choose No and type the amount with a point, "
    "or choose the format 123.456.890,00 under Help.\nRead the amount as %2?",
    "Das Zahlenformat ist 123,456,789.00, in dem das Komma Tausender trennt: \"%1\" wird als %2 "
    "gelesen.\nIst das Komma als Dezimalkomma gemeint, wählen Sie Nein und schreiben Sie den "
    "Betrag mit Punkt, oder wählen Sie das Format 123.456.890,00 unter Hilfe.\nDen Betrag als %2 "
    "lesen?",
};
// %1 takes the largest amount accepted; each language states it in one sentence after the refusal.
const MessageText AmountTooLarge{
    Choice::FourWay,
    "Beløbet er for stort. Det største beløb er %1.",
    "The amount is too large. The largest amount is %1.",
    "Der Betrag ist zu groß. Der größte Betrag ist %1.",
    "金额太大。最大金额为 %1。",
};
// %1 repeats what the user typed and %2 shows the form to type, a hint of the kind dateHint in
// core/DateText returns, such as "dd.mm.åååå" in Danish or "dd/mm/yyyy" in English.
const MessageText DateImpossible{
    Choice::FourWay,
    "\"%1\" er ikke en gyldig dato. Skriv datoen som %2.",
    "\"%1\" is not a valid date. Type the date as %2.",
    "\"%1\" ist kein gültiges Datum. Schreiben Sie das Datum als %2.",
    "\"%1\" 不是有效日期。请按 %2 输入日期。",
};
const MessageText NoCodeYetHint{
    Choice::FourWay,
    "Ingen kode endnu: tryk Enter",
    "No code yet: press Enter",
    "Noch kein Code: Eingabetaste drücken",
    "尚未设置密码：请按 Enter",
};
// One of the longer explanations with all four languages; besides saying that the profile is
// missing, it tells what the profile is used for: invoices and printouts.
const MessageText CompanyProfileMissing{
    Choice::FourWay,
    "Der er endnu ingen firmaprofil. Udfyld firmaets navn og oplysninger her og gem dem: de "
    "bruges på fakturaer og udskrifter.",
    "There is no company profile yet. Fill in the company's name and details here and save "
    "them: they are used on invoices and printouts.",
    "Es gibt noch kein Firmenprofil. Tragen Sie hier Name und Angaben der Firma ein und "
    "speichern Sie sie: Sie werden auf Rechnungen und Ausdrucken verwendet.",
    "尚无公司资料。请在此填写公司名称和信息并保存：它们将用于发票和打印件。",
};
// The number 5600 is written into each of its three texts, and DebtorAccountInvalid names the same
// standard number, so a new standard means editing both entries; no Chinese text is given.
const MessageText DebtorAccountRepaired{
    Choice::FourWay,
    "Debitor samlekonto er ikke korrekt! Nu indsættes nummer: 5600 automatisk",
    "Debtor account is not correct! Standard: 5600 will be used",
    "Das Debitorensammelkonto ist nicht korrekt! Die Nummer 5600 wird jetzt eingesetzt.",
};
// Creditor twin of DebtorAccountRepaired, with 6800 written into each text to match the number in
// CreditorAccountInvalid.
const MessageText CreditorAccountRepaired{
    Choice::FourWay,
    "Kreditor samlekonto er ikke korrekt! Nu indsættes nummer: 6800 automatisk",
    "Creditor account is not correct! Standard: 6800 will be used",
    "Das Kreditorensammelkonto ist nicht korrekt! Die Nummer 6800 wird jetzt eingesetzt.",
};
// No Chinese text; ChartErrors is the message for a chart that exists but holds faults.
const MessageText ChartMissing{
    Choice::FourWay,
    "Kontoplanen mangler!",
    "The the chart of accounts is missing!",
    "Der Kontenplan fehlt!",
};
// The question whose title is QuitCaption; neither gives a Chinese text.
const MessageText QuitQuestion{
    Choice::FourWay,
    "Skal Moradel afsluttes?",
    "Quit Kolbrix now?",
    "Moradel jetzt beenden?",
};
// Same three words as caption::Afslut on the toolbar, but a separate constant without the Chinese
// text that the caption has.
const MessageText QuitCaption{Choice::FourWay, "Afslut", "Exit", "Beenden"};
// %1 is the backup folder and %2 the reason the backup failed; the second line tells the user that
// the accounts are unchanged before the program closes, which BackupNotMade does not say.
const MessageText BackupFailed{
    Choice::FourWay,
    "Sikkerhedskopien kunne ikke laves i mappen \"%1\": %2\nRegnskabet er ikke ændret, og "
    "Moradel lukkes nu.",
    "The backup could not be made in the folder \"%1\": %2\nThe accounts are unchanged, and "
    "Moradel closes now.",
    "Die Sicherungskopie konnte im Ordner \"%1\" nicht angelegt werden: %2\nDie Buchhaltung "
    "ist unverändert, und Moradel wird jetzt beendet.",
};
// Takes only the folder as %1, while BackupDone takes two values and JournalEditBackupMade is the
// short form for the journal-edit backup.
const MessageText BackupMadeIn{
    Choice::FourWay,
    "Sikkerhedskopien er gemt i mappen %1",
    "The backup has been saved in the folder %1",
    "Die Sicherungskopie wurde im Ordner %1 gespeichert",
    "备份已保存在文件夹 %1 中",
};
// No marker and no Chinese text.
const MessageText BackupActive{
    Choice::FourWay,
    "Sikkerhedskopiering aktiv",
    "Back up is active",
    "Sicherung läuft",
};
// General refusal for a function that is not ready; caption::ComesLater gives a similar notice
// with a Chinese text, which this entry lacks.
const MessageText NotAvailableYet{
    Choice::FourWay,
    "Denne funktion er ikke klar endnu.",
    "This function is not ready yet.",
    "Diese Funktion ist noch nicht verfügbar.",
};
// All four languages; CashAccountNumberMissing gives the cash report's longer form of the same
// instruction.
const MessageText StartWithAccountNumber{
    Choice::FourWay,
    "Start altid med Kontonummer",
    "Always start with Account Number",
    "Beginnen Sie immer mit der Kontonummer",
    "请始终先输入科目编号",
};
// The range 0 to 79999 is written into all four texts; RegisterNumberInvalid starts suppliers at
// 80000, so chart numbers and register numbers meet without overlap. Example: 79999 is the last
// chart number and 80000 the first supplier number.
const MessageText AccountNumberInvalid{
    Choice::FourWay,
    "Kontonummeret skal være et helt tal fra 0 til 79999.",
    "The account number must be a whole number from 0 to 79999.",
    "Die Kontonummer muss eine ganze Zahl von 0 bis 79999 sein.",
    "科目编号必须是 0 到 79999 之间的整数。",
};
// %1 is the account number that already exists in the chart.
const MessageText AccountNumberTaken{
    Choice::FourWay,
    "Kontonummer %1 findes allerede i kontoplanen.",
    "Account number %1 already exists in the chart of accounts.",
    "Die Kontonummer %1 gibt es bereits im Kontenplan.",
    "科目编号 %1 已存在于科目表中。",
};
// Pairs with AccountNameTakenRegister: this one finds the name in the chart, that one among
// customer and supplier accounts. %1 is the name in both, and AccountNamesMustDiffer states the
// rule behind them.
const MessageText AccountNameTakenChart{
    Choice::FourWay,
    "Kontonavnet \"%1\" findes allerede i kontoplanen. Kontonavne skal være forskellige.",
    "The account name \"%1\" already exists in the chart of accounts. Account names must differ.",
    "Der Kontoname \"%1\" existiert bereits im Kontenplan. Kontonamen müssen verschieden sein.",
    "科目名称“%1”已存在于科目表中。科目名称必须各不相同。",
};
// %1 is the name found among customer and supplier accounts; all four languages are given.
const MessageText AccountNameTakenRegister{
    Choice::FourWay,
    "Kontonavnet \"%1\" findes allerede som kunde/leverandørkontonavn. Kontonavne skal være "
    "forskellige.",
    "The account name \"%1\" already exists as a customer/supplier account name. Account names "
    "must differ.",
    "Der Kontoname \"%1\" existiert bereits als Kunden-/Lieferantenkonto. Kontonamen müssen "
    "verschieden sein.",
    "科目名称“%1”已作为客户/供应商账户名称存在。科目名称必须各不相同。",
};
// The limit of 50 characters is written into all four texts, so a new limit means editing each of
// them.
const MessageText AccountNameTooLong{
    Choice::FourWay,
    "Kontonavnet må højst være på 50 tegn.",
    "The account name can have at most 50 characters.",
    "Der Kontoname darf höchstens 50 Zeichen lang sein.",
    "科目名称最多 50 个字符。",
};
// Spells out the type codes 0 to 3 and their meanings in three languages, with no Chinese text; a
// new type means editing each list. Codes 2 and 3 are the heading and sum accounts that
// PostingAccountNotPostable refuses.
const MessageText KindCodeInvalid{
    Choice::FourWay,
    "Typekode skal være 0, 1, 2 eller 3 (0=Drift, 1=Status, 2=Overskrift, 3=Sumkonto).",
    "The type code must be 0, 1, 2 or 3 (0=Operating, 1=Balance, 2=Heading, 3=Sum account).",
    "Der Typcode muss 0, 1, 2 oder 3 sein (0=Betrieb, 1=Bilanz, 2=Überschrift, 3=Summenkonto).",
};
// Lists the nine VAT codes 0 to 8 with their meanings in Danish, English and German. Users read
// the code off whichever language is active, so each list must keep the same numbering. No Chinese
// text.
const MessageText VatCodeInvalid{
    Choice::FourWay,
    "Momskode skal være et helt tal fra 0 til 8 (0=Momsfri, 1=Indgående moms, 2=Udgående moms, "
    "3=Varekøb i EU, 4=Ydelseskøb i EU, 5=Varesalg til EU, 6=Ydelsessalg til EU, "
    "7=Eksport og andet momsfrit salg, 8=Varesalg til EU uden for EU-salg uden moms).",
    "The VAT code must be a whole number from 0 to 8 (0=VAT-free, 1=Input VAT, 2=Output VAT, "
    "3=Goods bought in the EU, 4=Services bought in the EU, 5=Goods sold to the EU, "
    "6=Services sold to the EU, 7=Export and other VAT-free sales, 8=Goods sold to the EU not "
    "on the EU sales list).",
    "Der MwSt.-Code muss eine ganze Zahl von 0 bis 8 sein (0=MwSt.-frei, 1=Vorsteuer, "
    "2=Umsatzsteuer, 3=Warenkauf in der EU, 4=Dienstleistungskauf in der EU, 5=Warenverkauf in "
    "die EU, 6=Dienstleistungsverkauf in die EU, 7=Export und andere steuerfreie Umsätze, "
    "8=Warenverkauf in die EU ohne Zusammenfassende Meldung).",
};
// Refusal when the account has booked entries; DeleteAccountQuestion and DeleteAccountConfirm are
// the question and the notice for an account that may be deleted.
const MessageText AccountHasPostings{
    Choice::FourWay,
    "Må IKKE slettes, da der findes bogførte poster på kontoen !",
    "Should not be deleted, as there are booked entries in this account!",
    "Darf NICHT gelöscht werden, da es gebuchte Posten auf dem Konto gibt!",
    "不得删除，因为该科目中有已过账的分录！",
};
// Asked before all of an account's details are removed; DeleteAccountConfirm reads as the notice
// given after a yes.
const MessageText DeleteAccountQuestion{
    Choice::FourWay,
    "Skal alle kontooplysningerne slettes ?",
    "Should all account information be deleted?",
    "Sollen alle Kontoangaben gelöscht werden?",
    "是否删除所有科目信息？",
};
const MessageText DeleteAccountConfirm{
    Choice::FourWay,
    "Alle kontooplysningerne bliver nu slettet !",
    "All account information is now being deleted!",
    "Alle Kontoangaben werden jetzt gelöscht!",
    "所有科目信息即将被删除！",
};
// The shortest of the delete questions, with all four languages; its words differ from those
// shared by CaseDeleteQuestion and the entries named there.
const MessageText GridDeleteQuestion{
    Choice::FourWay, "Slet post?", "Delete record?", "Datensatz löschen?", "删除记录？",
};
// The same question in Danish as RegisterSaveQuestion and StockSaveQuestion, up to spacing, but a
// separate constant.
const MessageText SaveNewDataQuestion{
    Choice::FourWay,
    "Skal de nye oplysninger gemmes ?",
    "Should the new data be saved?",
    "Sollen die neuen Angaben gespeichert werden?",
    "是否保存新数据？",
};
// Asks about canceling an edit, while CancelNewQuestion asks about canceling new data.
const MessageText CancelEditQuestion{
    Choice::FourWay,         "Vil du annullére ?", "Do you want to cancel?",
    "Wollen Sie abbrechen?", "是否取消？",
};
const MessageText CancelNewQuestion{
    Choice::FourWay,
    "Skal de nye oplysninger annulléres ?",
    "Should the new information be canceled?",
    "Sollen die neuen Angaben verworfen werden?",
    "是否取消新信息？",
};
// All four texts equal those of StockDeleteQuestion and JournalEditDeleteQuestion; since they are
// separate constants, a wording change is needed in each.
const MessageText CaseDeleteQuestion{
    Choice::FourWay,
    "Skal posten slettes ?",
    "Should the item be deleted?",
    "Soll der Posten gelöscht werden?",
    "是否删除该项？",
};
const MessageText SystemCaseNotDeletable{
    Choice::FourWay,
    "Systemkonto kan ikke slettes !",
    "System account cannot be deleted!",
    "Systemkonto kann nicht gelöscht werden!",
    "系统科目不能删除！",
};
// %1 is the file name; no Chinese text.
const MessageText ChartFileNotOpened{
    Choice::FourWay,
    "Filen \"%1\" kunne ikke åbnes.",
    "The file \"%1\" could not be opened.",
    "Die Datei \"%1\" konnte nicht geöffnet werden.",
};
// Same words as CashSettingNotWritten, with %1 the file the setting could not be saved in.
const MessageText ZeroAccountsFileNotWritten{
    Choice::FourWay,
    "Indstillingen kunne ikke gemmes i \"%1\".",
    "The setting could not be saved in \"%1\".",
    "Die Einstellung konnte nicht in \"%1\" gespeichert werden.",
};
// Opens the run of Cash entries for the cash report; most of them give three languages, while this
// one also gives Chinese.
const MessageText CashEnterAmount{Choice::FourWay, "Indtast beløb", "Enter amount",
                                  "Betrag eingeben", "请输入金额"};
// The English text sets the field name between dashes, where Danish and German use quotes; no
// Chinese text.
const MessageText CashSelectToAccount{Choice::FourWay, "Vælg \"Til konto\"", "Select -For Account-",
                                      "\"An Konto\" wählen"};
const MessageText CashSelectFromAccount{Choice::FourWay, "Vælg \"Fra konto\"",
                                        "Select - From Account -", "\"Von Konto\" wählen"};
const MessageText CashApplyVoucherNumber{Choice::FourWay, "Påfør næste bilagsnummer",
                                         "Apply the next voucher number",
                                         "Nächste Belegnummer eintragen"};
// Its English and German texts equal those of DocumentNumberInUse; the Danish text differs only in
// "KasseNummeret" for "Nummeret".
const MessageText CashVoucherInUse{
    Choice::FourWay, "KasseNummeret anvendes. Det nærmeste større nummer vil blive brugt!",
    "Number is used. The nearest larger number will be used!",
    "Die Nummer ist vergeben. Die nächste größere Nummer wird verwendet!"};
// Follows CashVoucherInUse when the next 1000 larger numbers are taken too; the count 1000 is
// written into each language, as in DocumentNumberThousandInUse.
const MessageText CashVoucherThousandInUse{
    Choice::FourWay,
    "KasseNummeret anvendes. De 1000 nærmeste større numre er brugt, Vælgt nyt nummer!",
    "Number is used. The 1000 nearest larger number is used, Choose a new number!",
    "Die Nummer ist vergeben. Die 1000 nächsten größeren Nummern sind vergeben, wählen Sie "
    "eine neue Nummer!"};
// Cash, Bank and Giro are the three holding kinds, named the same way in CashRoleHolding and
// CashPostNotAHolding.
const MessageText CashSelectHolding{Choice::FourWay, "Vælg Kasse, Bank eller Giro !",
                                    "Select Cash, Bank or Giro!", "Kasse, Bank oder Giro wählen!"};
// Paired with CashExpenseToHolding: this one for revenue, that one for expenditure, each asking
// for another account in the field it quotes.
const MessageText CashIncomeFromHolding{
    Choice::FourWay, "Vælg ny konto i \"Indtægten kommer fra\" !",
    "Select the new account in - The revenue comes from!",
    "Wählen Sie ein anderes Konto unter \"Die Einnahme kommt von\"!"};
const MessageText CashExpenseToHolding{
    Choice::FourWay, "Vælg ny konto i \"Udgiften er til\"", "Select new account in - Cost is for",
    "Wählen Sie ein anderes Konto unter \"Die Ausgabe ist für\""};
// Names the three entry kinds, revenue, expenditure and VAT-free transfer, which
// CashAccountNumberMissing repeats as the place to start.
const MessageText CashChooseKind{
    Choice::FourWay, "Indtægt, Udgift eller momsfri overførsel skal vælges.",
    "Revenue, expenditure or VAT free transfer must be chosen.",
    "Einnahme, Ausgabe oder mehrwertsteuerfreie Umbuchung muss gewählt werden."};
const MessageText CashAccountNumberMissing{
    Choice::FourWay, "Kontonummer mangler, start altid med Indtægt, Udgift eller Momsfri",
    "Account number missing, always start with revenue, expenditure or VAT free",
    "Kontonummer fehlt, beginnen Sie immer mit Einnahme, Ausgabe oder MwSt.-frei"};
// A recommendation put as a question; the English text sets the field name between dashes.
const MessageText CashInfoTextQuestion{
    Choice::FourWay, "Det anbefales at udfylde \"Info tekst\", vil du det ?",
    "It is recommended to fill out the -Info Text-, will you?",
    "Es wird empfohlen, den \"Infotext\" auszufüllen. Möchten Sie das?"};
// The Danish text starts with six spaces that are part of the text; the other two texts do not.
const MessageText CashSaveQuestion{Choice::FourWay, "      Skal de nye oplysninger gemmes ?",
                                   "Should the new data be saved?",
                                   "Sollen die neuen Angaben gespeichert werden?"};
// Its Danish, English and German texts equal those of StockCancelQuestion.
const MessageText CashCancelQuestion{Choice::FourWay, "Skal de nye oplysninger annulleres?",
                                     "Should the new information be canceled?",
                                     "Sollen die neuen Angaben verworfen werden?"};
// The Danish text ends in a run of spaces that are part of the text.
const MessageText CashDeleteQuestion{Choice::FourWay, "Skal posteringen slettes?             ",
                                     "Should the entry be deleted?",
                                     "Soll die Buchung gelöscht werden?"};
// The Danish "Forkert tegnsæt!" also appears in WrongEncoding and StockWrongCharacters, each with
// other English words.
const MessageText CashVoucherWrongCharacters{Choice::FourWay, "Forkert tegnsæt!", "Wrong encoding!",
                                             "Ungültige Zeichen!"};
// No marker; the character that is not valid is not named in the text.
const MessageText CashAmountInvalid{Choice::FourWay, "Fejl i indtastning. Tegn ikke gyldigt !",
                                    "Errors in input. Character is not valid!",
                                    "Eingabefehler. Ungültiges Zeichen!"};
// Pairs with CashAutoFromSupplier: one for the customer side and one for the supplier side, each
// naming the field chosen.
const MessageText CashAutoToCustomer{Choice::FourWay, "Kolbrix vælger nu \"Til kunde\" automatisk",
                                     "Kolbrix chooses now - For customer - automatically",
                                     "Kolbrix wählt jetzt automatisch \"An Kunde\""};
const MessageText CashAutoFromSupplier{Choice::FourWay,
                                       "Kolbrix vælger nu \"Fra leverandør\" automatisk",
                                       "Kolbrix now chooses - From  supplier - automatically",
                                       "Kolbrix wählt jetzt automatisch \"Von Lieferant\""};
// With CashRefundFromSupplierInfo, explains the two refund functions: one for a customer who paid
// too much, one for a supplier paying back an overpayment.
const MessageText CashRefundToCustomerInfo{
    Choice::FourWay, "Denne funktion benyttes, hvis kunde har indbetalt for meget.",
    "This function is used if a customer has paid too much.",
    "Diese Funktion wird verwendet, wenn ein Kunde zu viel bezahlt hat."};
const MessageText CashRefundFromSupplierInfo{
    Choice::FourWay, "Denne funktion benyttes, hvis leverandør tilbagebetaler for meget indbetalt.",
    "This function is used, if a supplier pays back an overpay.",
    "Diese Funktion wird verwendet, wenn ein Lieferant zu viel Bezahltes zurückzahlt."};
// The quoted "Opret ny" and "Redigér" name the two edit modes during which this setting is locked;
// the English text translates the quoted names.
const MessageText CashSortNotNow{Choice::FourWay,
                                 "Kan ikke ændres under \"Opret ny\" og \"Redigér\"",
                                 "Can not be changed during \"Create New\" and \"Edit\"",
                                 "Kann während \"Neu\" und \"Bearbeiten\" nicht geändert werden"};
// Same three texts as StandardPeriodQuestion, defined again under a cash name.
const MessageText CashStandardPeriodQuestion{
    Choice::FourWay, "Skal perioden ændres til det valgte?",
    "Should the period be changed to the chosen?",
    "Soll der Zeitraum auf den gewählten geändert werden?"};
// Same three texts as ZeroAccountsFileNotWritten; %1 is the file.
const MessageText CashSettingNotWritten{
    Choice::FourWay, "Indstillingen kunne ikke gemmes i \"%1\".",
    "The setting could not be saved in \"%1\".",
    "Die Einstellung konnte nicht in \"%1\" gespeichert werden."};
// No marker; the missing details are not named, unlike in CashPostAccountUnset and
// CashPostAccountNotInChart.
const MessageText CashPostMissingData{Choice::FourWay,
                                      "Der mangler informationer for at kunne bogføre!",
                                      "Lack of details. It is not possible to record the book!",
                                      "Es fehlen Angaben, um buchen zu können!"};
// Refusal for posting with no line chosen.
const MessageText CashSelectLine{Choice::FourWay, "Vælg en post før bogføring !",
                                 "Select an item before booking!",
                                 "Wählen Sie vor dem Buchen einen Posten!"};
// The question for one entry; CashPostManyQuestion asks the same for several, and the two VAT-only
// questions repeat that split.
const MessageText CashPostOneQuestion{Choice::FourWay,
                                      "Posten ændres nu til bogført data, Vil du fortsætte?",
                                      "The item is now changed to booked data, Continue?",
                                      "Der Posten wird jetzt gebucht. Fortfahren?"};
const MessageText CashPostManyQuestion{Choice::FourWay,
                                       "Posterne ændres nu til bogført data, fortsæt ?",
                                       "Records are now changed to booked data, continue?",
                                       "Die Posten werden jetzt gebucht. Fortfahren?"};
// VAT-only counterpart of CashPostOneQuestion; CashVatOnlyManyQuestion is its plural form.
const MessageText CashVatOnlyOneQuestion{
    Choice::FourWay, "Momsen bliver nu til bogført data, Vil du fortsætte?",
    "VAT is now at booked data, Continue?", "Die MwSt. wird jetzt gebucht. Fortfahren?"};
const MessageText CashVatOnlyManyQuestion{
    Choice::FourWay, "Momsen bliver nu til bogført data, fortsæt ?",
    "VAT is now at book data, continue?", "Die MwSt. wird jetzt gebucht. Fortfahren?"};
// %1 is the voucher that failed, %2 the reason and %3 how many vouchers were posted before it. The
// text says that the failed voucher stays in the cash journal, so with %3 above zero the run
// stopped part way: for example, 4 posted and the fifth refused.
const MessageText CashPostFailed{
    Choice::FourWay,
    "Bilag %1 kunne ikke bogføres:\n%2\nBilaget er ikke bogført og står stadig i "
    "kasserapporten. %3 bilag blev bogført før det.",
    "Voucher %1 could not be posted:\n%2\nThe voucher is not posted and is still in the cash "
    "journal. %3 vouchers were posted before it.",
    "Beleg %1 konnte nicht gebucht werden:\n%2\nDer Beleg ist nicht gebucht und steht noch "
    "im Kassenbuch. %3 Belege wurden vorher gebucht."};
// %1 counts the entries left out because another workstation had already posted or changed them.
const MessageText CashPostSkipped{
    Choice::FourWay,
    "%1 poster var allerede bogført eller ændret fra en anden arbejdsplads og blev sprunget over.",
    "%1 entries had already been posted or changed at another workstation and were skipped.",
    "%1 Posten waren bereits an einem anderen Arbeitsplatz gebucht oder geändert worden und "
    "wurden übersprungen."};
// %1 takes a role name such as CashRoleSalesVat, CashRolePurchaseVat or CashRoleHolding, each a
// sentence subject in its language; the quoted window name stays Danish in all three texts.
const MessageText CashPostAccountUnset{Choice::FourWay,
                                       "%1 er ikke angivet i \"Finansopsætning for system\".",
                                       "%1 is not set in \"Finansopsætning for system\".",
                                       "%1 ist in \"Finansopsætning for system\" nicht angegeben."};
// %1 is a role name, as in CashPostAccountUnset, and %2 the account number that is not in the
// chart.
const MessageText CashPostAccountNotInChart{
    Choice::FourWay,
    "%1, konto %2, findes ikke i kontoplanen. Opret kontoen eller ret \"Finansopsætning for "
    "system\".",
    "%1, account %2, is not in the chart of accounts. Create the account or correct "
    "\"Finansopsætning for system\".",
    "%1, Konto %2, fehlt im Kontenplan. Legen Sie das Konto an oder korrigieren Sie "
    "\"Finansopsætning for system\"."};
const MessageText CashRoleSalesVat{Choice::FourWay, "Salgsmomskontoen", "The sales VAT account",
                                   "Das Umsatzsteuerkonto"};
const MessageText CashRolePurchaseVat{Choice::FourWay, "Købsmomskontoen",
                                      "The purchase VAT account", "Das Vorsteuerkonto"};
// The three holding kinds match those of CashSelectHolding.
const MessageText CashRoleHolding{Choice::FourWay, "Beholdningskontoen (Kasse, Bank eller Giro)",
                                  "The holding account (Cash, Bank or Giro)",
                                  "Das Bestandskonto (Kasse, Bank oder Giro)"};
// %1 is the line's account number; the window name stays Danish in each text.
const MessageText CashPostNotAHolding{
    Choice::FourWay,
    "Linjens konto %1 er ikke en af beholdningskontiene (Kasse, Bank eller Giro) i "
    "\"Finansopsætning for system\".",
    "The line's account %1 is none of the holding accounts (Cash, Bank or Giro) in "
    "\"Finansopsætning for system\".",
    "Das Konto %1 der Zeile ist keines der Bestandskonten (Kasse, Bank oder Giro) in "
    "\"Finansopsætning for system\"."};
// %1 and %2 are the account number and name, and %3 its VAT percentage from the chart; the range 0
// to 100 is the same as in VatRateOutOfRange.
const MessageText CashAccountRateOutOfRange{
    Choice::FourWay,
    "Konto %1 %2 har momsprocenten %3 i kontoplanen. En momsprocent skal ligge fra 0 til 100.",
    "Account %1 %2 has the VAT percentage %3 in the chart of accounts. A VAT percentage must "
    "lie from 0 to 100.",
    "Konto %1 %2 hat im Kontenplan den MwSt.-Satz %3. Ein MwSt.-Satz muss zwischen 0 und 100 "
    "liegen."};
// With VatNotSafeSave, gives the same warning in two places, editing and saving; the texts differ
// only in the verb of the restart advice.
const MessageText VatNotSafeEdit{
    Choice::FourWay,
    "Der er konstateret en IKKE SIKKER tilstand. Luk Windows og genstart computeren",
    "There is an NOT SAFE mode. Shut down Windows and restart your computer",
    "Ein NICHT SICHERER Zustand wurde festgestellt. Fahren Sie das System herunter und "
    "starten Sie den Computer neu"};
const MessageText VatNotSafeSave{
    Choice::FourWay,
    "Der er konstateret en IKKE SIKKER tilstand. Afslut Windows og genstart computeren",
    "There is an NOT SAFE mode. Exit Windows and reboot the computer",
    "Ein NICHT SICHERER Zustand wurde festgestellt. Beenden Sie das System und starten Sie "
    "den Computer neu"};
// Sales VAT and purchase VAT each have a message for a missing rate; VatNoPurchaseRate is the
// purchase one.
const MessageText VatNoSalesRate{Choice::FourWay,
                                 "Der er ikke indtastet nogen procent for salgsmomsen!",
                                 "There is not entered any percentage of sales VAT!",
                                 "Für die Umsatzsteuer wurde kein Prozentsatz eingegeben!"};
const MessageText VatNoPurchaseRate{Choice::FourWay,
                                    "Der er ikke indtastet nogen procent for købsmomsen!",
                                    "There is not entered any percentage of purchase VAT!",
                                    "Für die Vorsteuer wurde kein Prozentsatz eingegeben!"};
const MessageText VatSaveQuestion{Choice::FourWay, "Skal ændringerne gemmes?",
                                  "Should the changes be saved?",
                                  "Sollen die Änderungen gespeichert werden?"};
const MessageText VatCancelQuestion{Choice::FourWay, "Skal ændringerne annulléres?",
                                    "Abandon changes?", "Sollen die Änderungen verworfen werden?"};
// %1 is the text typed in the rate field; VatRateOutOfRange covers a readable number outside 0 to
// 100, such as 125.
const MessageText VatRateNotANumber{Choice::FourWay, "\"%1\" er ikke en gyldig procent.",
                                    "\"%1\" is not a valid percentage.",
                                    "\"%1\" ist kein gültiger Prozentsatz."};
const MessageText VatRateOutOfRange{Choice::FourWay, "En momsprocent skal ligge fra 0 til 100.",
                                    "A VAT percentage must lie from 0 to 100.",
                                    "Ein MwSt.-Satz muss zwischen 0 und 100 liegen."};
// Advises the standard 5600 rather than setting it, unlike DebtorAccountRepaired, whose text says
// the number is inserted.
const MessageText DebtorAccountInvalid{
    Choice::FourWay, "Debitor samlekonto er ikke korrekt! Brug eventuelt standard: 5600",
    "Debtor collective account is not correct! Use the standard if need be: 5600",
    "Das Debitorensammelkonto ist nicht korrekt! Verwenden Sie ggf. den Standard: 5600"};
// Advises 6800, the same number CreditorAccountRepaired names.
const MessageText CreditorAccountInvalid{
    Choice::FourWay, "Kreditor samlekonto er ikke korrekt! Brug eventuelt standard: 6800",
    "Creditor collective account is not correct! Use the standard if need be: 6800",
    "Das Kreditorensammelkonto ist nicht korrekt! Verwenden Sie ggf. den Standard: 6800"};
// Its caption counterpart PostingAccountsSavedCaption gives a Chinese text, which this entry
// lacks; the trailing space is part of each text.
const MessageText PostingAccountsSaved{Choice::FourWay, "Oplysningerne er nu gemt! ",
                                       "The information is now saved! ",
                                       "Die Angaben sind jetzt gespeichert! "};
const MessageText PostingAccountsSavedCaption{Choice::FourWay, "Gem", "Save", "Speichern", "保存"};
// %1 is the file that could not be written; the text tells the user that the account itself is
// saved, so only that file lags behind.
const MessageText PostingAccountsFileNotWritten{
    Choice::FourWay, "Kontoen er gemt i regnskabet, men filen \"%1\" kunne ikke skrives.",
    "The account is saved in the accounts, but the file \"%1\" could not be written.",
    "Das Konto ist gespeichert, aber die Datei \"%1\" konnte nicht geschrieben werden."};
// %1 is the account number and %2 its name; heading and sum accounts are type codes 2 and 3 in
// KindCodeInvalid.
const MessageText PostingAccountNotPostable{
    Choice::FourWay,
    "Konto %1 \"%2\" er en overskrift eller en sumkonto og kan ikke bogføres på.",
    "Account %1 \"%2\" is a heading or a sum account and cannot be posted to.",
    "Konto %1 \"%2\" ist eine Überschrift oder ein Summenkonto und kann nicht bebucht werden.",
    "科目 %1 \"%2\" 是标题或汇总科目，不能过账。",
};
// %1 is the unknown account number; all four languages are given.
const MessageText PostingAccountUnknown{
    Choice::FourWay,
    "Konto %1 findes ikke i kontoplanen.",
    "Account %1 is not in the chart of accounts.",
    "Konto %1 gibt es nicht im Kontenplan.",
    "科目 %1 不在科目表中。",
};
// Names the Backspace key in each language both by its arrow "<---" and by name.
const MessageText InvoiceEntryInvalid{
    Choice::FourWay,
    "Slet sidste indtastning, brug evt. \"<---\" (Backspace) til at rette fejlen.",
    "Delete the last entry, use \"<---\" (Backspace) to correct the error.",
    "Löschen Sie die letzte Eingabe, korrigieren Sie den Fehler ggf. mit \"<---\" (Rücktaste).",
    "请删除最后的输入，可用 \"<---\"（退格键）更正错误。",
};
const MessageText InvoiceTotalsEntryInvalid{
    Choice::FourWay,          "Slet sidste indtastning !",
    "Delete the last entry!", "Löschen Sie die letzte Eingabe!",
    "请删除最后的输入！",
};
// The percentage it speaks of is the one typed; all four languages are given.
const MessageText InvoicePriceAdjustQuestion{
    Choice::FourWay,
    "Dette ændrer á prisen med den indtastede %, fortsæt ?",
    "This changes the unit price by the percentage entered, continue?",
    "Dies ändert den Stückpreis um den eingegebenen Prozentsatz. Fortfahren?",
    "这将按输入的百分比更改单价，是否继续？",
};
// With InvoiceQuantityNotReached, covers the two discount cases: a customer's fixed discount, and
// a quantity discount whose threshold is not met.
const MessageText InvoiceFixedDiscountQuestion{
    Choice::FourWay,
    "Kunden har fast rabat. Skal priserne tilpasses med rabatten?",
    "The customer has a fixed discount. Should the prices be adjusted by the discount?",
    "Der Kunde hat einen festen Rabatt. Sollen die Preise um den Rabatt angepasst werden?",
    "该客户有固定折扣。是否按折扣调整价格？",
};
const MessageText InvoiceQuantityNotReached{
    Choice::FourWay,
    "Mængden ikke nået. Skal der gives rabat alligevel?",
    "The quantity is not reached. Give the discount anyway?",
    "Die Menge ist nicht erreicht. Trotzdem Rabatt gewähren?",
    "未达到数量。是否仍给予折扣？",
};
// Its English and German words equal those of CashVoucherInUse, and it also gives a Chinese text.
const MessageText DocumentNumberInUse{
    Choice::FourWay,
    "Nummeret anvendes. Det nærmeste større nummer vil blive brugt!",
    "Number is used. The nearest larger number will be used!",
    "Die Nummer ist vergeben. Die nächste größere Nummer wird verwendet!",
    "该号码已被使用。将使用最接近的较大号码！",
};
// The count 1000 is written into all four languages.
const MessageText DocumentNumberThousandInUse{
    Choice::FourWay,
    "Nummeret anvendes. De 1000 nærmeste større numre er brugt, Vælgt nyt nummer!",
    "Number is used. The 1000 nearest larger numbers are used, Choose a new number!",
    "Die Nummer ist vergeben. Die 1000 nächsten größeren Nummern sind vergeben, wählen Sie "
    "eine neue Nummer!",
    "该号码已被使用。最接近的 1000 个较大号码均已使用，请选择新号码！",
};
// %1 is the counter file; the text says that the new number series is not saved, so the series
// already stored stays in force.
const MessageText CounterFileNotWritten{
    Choice::FourWay,
    "Tællerfilen \"%1\" kunne ikke skrives. Den nye nummerrække er ikke gemt.",
    "The counter file \"%1\" could not be written. The new number series is not saved.",
    "Die Zählerdatei \"%1\" konnte nicht geschrieben werden. Die neue Nummernfolge ist nicht "
    "gespeichert.",
    "无法写入计数文件 \"%1\"。新的编号序列未保存。",
};
// Refusal for a posted document that points to a credit note, as DocumentPostedNotEditable does
// for changes.
const MessageText DocumentPostedNotDeletable{
    Choice::FourWay,
    "Posten er bogført. Kan ikke slettes. Lav en kreditnota.",
    "The entry is posted. Cannot be deleted. Make a credit note.",
    "Der Posten ist gebucht. Kann nicht gelöscht werden. Erstellen Sie eine Gutschrift.",
    "该记录已过账，无法删除。请开具贷项通知单。",
};
// With DocumentAccountGone and DocumentNumberTaken, reports a save lost to another workstation:
// the document was posted, its account deleted, or its number given to a document of the same
// kind.
const MessageText DocumentPostedMeanwhile{
    Choice::FourWay,
    "Dokumentet er bogført fra en anden arbejdsplads i mellemtiden, så intet er gemt.",
    "The document has been posted at another workstation meanwhile, so nothing was saved.",
    "Das Dokument wurde inzwischen an einem anderen Arbeitsplatz gebucht, daher wurde nichts "
    "gespeichert.",
    "该单据已在此期间由另一工作站过账，因此未保存任何内容。",
};
const MessageText DocumentAccountGone{
    Choice::FourWay,
    "Kontoen er slettet fra en anden arbejdsplads, så dokumentet er ikke gemt.",
    "The account has been deleted at another workstation, so the document was not saved.",
    "Das Konto wurde an einem anderen Arbeitsplatz gelöscht, daher wurde das Dokument nicht "
    "gespeichert.",
    "该账户已在另一工作站被删除，因此单据未保存。",
};
// All four languages; the user must pick another number before saving again.
const MessageText DocumentNumberTaken{
    Choice::FourWay,
    "Et andet dokument af samme slags har dette nummer, så intet er gemt. Vælg et andet nummer.",
    "Another document of the same kind has this number, so nothing was saved. Choose another "
    "number.",
    "Ein anderes Dokument derselben Art hat diese Nummer, daher wurde nichts gespeichert. "
    "Wählen Sie eine andere Nummer.",
    "另一张同类单据已使用此号码，因此未保存任何内容。请选择其他号码。",
};
// The German text is written as two adjacent literals, which the compiler joins into one string.
const MessageText ChooseCustomerBeforeInvoice{
    Choice::FourWay,
    "Vælg en kunde, FØR faktura vælges !",
    "Choose a customer BEFORE choosing invoice!",
    "Wählen Sie einen Kunden, BEVOR Sie eine "
    "Rechnung wählen!",
    "请先选择客户，再选择发票！",
};
// The four Choose...Before entries share one form: a customer before an invoice or offer, a
// supplier before a purchase invoice or purchase credit note.
const MessageText ChooseCustomerBeforeOffer{
    Choice::FourWay,
    "Vælg en kunde, FØR tilbud vælges !",
    "Choose a customer BEFORE choosing offer!",
    "Wählen Sie einen Kunden, BEVOR Sie ein Angebot wählen!",
    "请先选择客户，再选择报价！",
};
const MessageText ChooseSupplierBeforePurchaseInvoice{
    Choice::FourWay,
    "Vælg en leverandør, FØR købsfaktura vælges !",
    "Choose a supplier BEFORE choosing purchase invoice!",
    "Wählen Sie einen Lieferanten, BEVOR Sie eine Einkaufsrechnung wählen!",
    "请先选择供应商，再选择采购发票！",
};
const MessageText ChooseSupplierBeforePurchaseCredit{
    Choice::FourWay,
    "Vælg en leverandør, FØR købskreditnota vælges !",
    "Choose a supplier BEFORE choosing purchase credit note!",
    "Wählen Sie einen Lieferanten, BEVOR Sie eine Einkaufsgutschrift wählen!",
    "请先选择供应商，再选择采购贷项通知单！",
};
// With LineAccountNotInChartShow and LineAccountNotInChart, covers a line's account number that is
// not a number or is not in the chart.
const MessageText LineAccountNotNumber{
    Choice::FourWay,
    "Kontonummeret skal være et tal",
    "The account number must be a number",
    "Die Kontonummer muss eine Zahl sein",
    "账号必须是数字",
};
// Asks whether to show the unknown number, where LineAccountNotInChart only states the fact.
const MessageText LineAccountNotInChartShow{
    Choice::FourWay,
    "Kontonummeret findes ikke. Vis nummer?",
    "The account number does not exist. Show number?",
    "Die Kontonummer existiert nicht. Nummer anzeigen?",
    "账号不存在。是否显示号码？",
};
const MessageText LineAccountNotInChart{
    Choice::FourWay,
    "Kontonummeret findes ikke i kontoplanen!",
    "The account number does not exist in the chart of accounts!",
    "Die Kontonummer existiert nicht im Kontenplan!",
    "科目表中不存在该账号！",
};
// Ends in a colon in each language, so a number can follow it.
const MessageText LineAccountExamine{
    Choice::FourWay,  "Undersøg dette nummer:", "Examine this number:", "Prüfen Sie diese Nummer:",
    "请检查此号码：",
};
// Pairs with DocumentNetZeroQuestion: one for a missing net amount, the other asking whether zero
// is meant.
const MessageText DocumentNetMissing{
    Choice::FourWay, "Nettobeløb mangler", "Net amount is missing", "Nettobetrag fehlt", "缺少净额",
};
// Writes zero as 0,00 in Danish and German and as 0.00 in English and Chinese, each with its own
// decimal mark.
const MessageText DocumentNetZeroQuestion{
    Choice::FourWay,
    "Skal nettobeløb være 0,00 ?",
    "Should the net amount be 0.00?",
    "Soll der Nettobetrag 0,00 sein?",
    "净额应为 0.00 吗？",
};
// %1 is the line number, %2 the column name and %3 the text that would not read as a number;
// Danish and English only.
const MessageText LineNumberUnreadable{
    Choice::FourWay,
    "Linje %1, kolonne \"%2\": \"%3\" kan ikke læses som et tal.",
    "Line %1, column \"%2\": \"%3\" cannot be read as a number.",
};
// Same markers as LineNumberUnreadable, with %3 now a percentage outside 0 to 100, such as 120 or
// -5.
const MessageText LinePercentOutOfRange{
    Choice::FourWay,
    "Linje %1, kolonne \"%2\": %3 skal ligge mellem 0 og 100.",
    "Line %1, column \"%2\": %3 must lie between 0 and 100.",
};
// %3 is the negative price; the text offers a credit note instead.
const MessageText LineNegativePrice{
    Choice::FourWay,
    "Linje %1, kolonne \"%2\": %3 må ikke være negativ. Brug en kreditnota.",
    "Line %1, column \"%2\": %3 must not be negative. Use a credit note.",
};
// %1 is the fee's field name and %2 its negative value.
const MessageText DocumentFeeNegative{
    Choice::FourWay,
    "\"%1\" må ikke være negativ: %2. Brug en kreditnota.",
    "\"%1\" must not be negative: %2. Use a credit note.",
};
// %1 is the account number and %2 the line number, the reverse of the Line... entries above, where
// %1 is the line.
const MessageText LineAccountNotPostable{
    Choice::FourWay,
    "Konto %1 i linje %2 er ikke en konto i kontoplanen, der kan bogføres på (en overskrift, "
    "en sumkonto eller en kunde/leverandør). Vælg en drifts- eller statuskonto.",
    "Account %1 in line %2 is no account of the chart that takes postings (a heading, a sum "
    "account or a customer/supplier). Choose an operating or balance account.",
};
// Same order as LineAccountNotPostable: %1 is the account and %2 the line.
const MessageText LineAccountMissing{
    Choice::FourWay,
    "Konto %1 i linje %2 findes ikke i kontoplanen. Der er intet gemt.",
    "Account %1 in line %2 does not exist in the chart of accounts. Nothing has been saved.",
};
// Danish and English only; there is no marker, so neither date is named.
const MessageText DocumentDueBeforeDate{
    Choice::FourWay,
    "Forfaldsdatoen ligger før dokumentets dato.",
    "The due date lies before the document date.",
};
// %1 is the document number; the payment identifier (+71) holds at most 8 digits, so 123456789 is
// refused and 12345678 fits. The quoted "Ret fakturanummer" stays Danish in both texts.
const MessageText DocumentNumberTooLongForGiro{
    Choice::FourWay,
    "Nummeret %1 har mere end 8 cifre og kan ikke stå i betalingsidentifikationen (+71). Vælg "
    "et mindre nummer med \"Ret fakturanummer\".",
    "The number %1 has more than 8 digits and does not fit the payment identifier (+71). "
    "Choose a smaller number with \"Ret fakturanummer\".",
};
// Exactly 8 digits, not starting with 0, or the single number 0 for none: 12345678 passes, while
// 01234567 and 1234567 do not. UseZeroForNoCreditor repeats the last sentence.
const MessageText CreditorNumberEightDigits{
    Choice::FourWay,
    "Kreditornummeret skal have præcis 8 cifre (og ikke begynde med 0). Brug tallet 0, hvis "
    "kreditornummer ikke ønskes!",
    "The creditor number must have exactly 8 digits (not starting with 0). Use the number 0, "
    "if the creditor number is not desired!",
};
// %1 names the document printed; the 8-digit rule is the same as in CreditorNumberEightDigits.
const MessageText PrintNoCreditorNumber{
    Choice::FourWay,
    "%1: Der er intet gyldigt kreditornummer (8 cifre) under \"Kreditornr.:\" på firmaprofilen; "
    "betalingslinjen (+71) udskrives ikke.",
    "%1: There is no valid creditor number (8 digits) under \"Kreditornr.:\" on the company "
    "profile; the payment line (+71) is not printed.",
};
// 8 digits with an optional "DK" in front, so "12345678" and "DK12345678" both fit the rule
// stated.
const MessageText CvrNumberEightDigits{
    Choice::FourWay,
    "CVR/SE-nummeret skal have 8 cifre (evt. med \"DK\" foran).",
    "The CVR/SE number must have 8 digits (optionally with \"DK\" in front).",
};
// %1 lists what the company profile lacks; PrintAsDraftQuestion repeats the same first sentences
// and adds the draft question.
const MessageText PrintProfileIncomplete{
    Choice::FourWay,
    "Firmaprofilen mangler: %1. En faktura eller kreditnota skal vise sælgerens navn, adresse "
    "og CVR/SE-nummer.",
    "The company profile lacks: %1. An invoice or credit note must show the seller's name, "
    "address and CVR/SE number.",
};
const MessageText PrintAsDraftQuestion{
    Choice::FourWay,
    "Firmaprofilen mangler: %1. En faktura eller kreditnota skal vise sælgerens navn, adresse "
    "og CVR/SE-nummer.\nSkal dokumentet udskrives som KLADDE?",
    "The company profile lacks: %1. An invoice or credit note must show the seller's name, "
    "address and CVR/SE number.\nPrint the document as a DRAFT?",
};
const MessageText StockPriceNegative{
    Choice::FourWay,
    "Priserne må ikke være negative!",
    "The prices must not be negative!",
};
// As worded, allows a quantity of 0 and a discount from 0 to 100; the percent sign is part of both
// texts.
const MessageText StockTierOutOfRange{
    Choice::FourWay,
    "Mængderabat: antallet må ikke være negativt, og rabatten skal ligge mellem 0 og 100 %!",
    "Quantity discount: the quantity must not be negative, and the discount must lie between "
    "0 and 100 %!",
};
// All four languages; a total is typed without a minus sign.
const MessageText DocumentTotalNegative{
    Choice::FourWay,
    "Totalbeløbet skal skrives uden minus!",
    "The total amount must be written without minus!",
    "Der Gesamtbetrag muss ohne Minus geschrieben werden!",
    "总金额不得带负号！",
};
const MessageText DocumentPostedNotEditable{
    Choice::FourWay,
    "Dokumentet er bogført og kan ikke ændres. Lav en kreditnota.",
    "The document is posted and cannot be changed. Make a credit note.",
    "Das Dokument ist gebucht und kann nicht geändert werden. Erstellen Sie eine Gutschrift.",
    "该单据已过账，无法更改。请开具贷项通知单。",
};
// %1 is the file that could not be written.
const MessageText LineAccountFileNotWritten{
    Choice::FourWay,
    "Filen \"%1\" kunne ikke skrives.",
    "The file \"%1\" could not be written.",
    "Die Datei \"%1\" konnte nicht geschrieben werden.",
    "无法写入文件 \"%1\"。",
};
// Opens the Post... entries for document posting, which give Danish and English only.
const MessageText PostNothing{
    Choice::FourWay,
    "Der er intet at bogføre!",
    "There is nothing to post!",
};
const MessageText PostChooseUnposted{
    Choice::FourWay,
    "Vælg en faktura der ikke er bogført.",
    "Choose an invoice that is not posted.",
};
// With PostConvertOrderFirst, refuses posting an offer or an order that is not yet an invoice.
const MessageText PostConvertOfferFirst{
    Choice::FourWay,
    "Omdan tilbuddet til faktura før bogføring.",
    "Convert the offer to an invoice before posting.",
};
const MessageText PostConvertOrderFirst{
    Choice::FourWay,
    "Omdan ordren til faktura før bogføring.",
    "Convert the order to an invoice before posting.",
};
const MessageText PostDocumentQuestion{
    Choice::FourWay,
    "Posten ændres nu til bogført data. Vil du fortsætte?",
    "The item is now changed to posted data. Do you want to continue?",
};
// %1 is the account number and %2 one of the PostRole... phrases below, telling which part of the
// document the account serves.
const MessageText PostAccountMissing{
    Choice::FourWay,
    "Konto %1 (%2) findes ikke i kontoplanen eller kan ikke bogføres på.",
    "Account %1 (%2) does not exist in the chart of accounts or cannot take postings.",
};
// The PostRole... phrases fill the parentheses of PostAccountMissing; PostRoleDefault stands for
// the document's own account.
const MessageText PostRoleDefault{Choice::FourWay, "dokumentets konto", "the document's account"};
const MessageText PostRoleVat{Choice::FourWay, "moms", "VAT"};
const MessageText PostRoleFee{Choice::FourWay, "Fragt og Eksp", "Freight and fees"};
const MessageText PostRoleSurcharge{Choice::FourWay, "Momsfrit tillæg", "VAT-free surcharge"};
const MessageText PostRoleCollective{Choice::FourWay, "samlekonto", "collective account"};
// %1 is the amount text and %2 the line number.
const MessageText PostLineAmountUnreadable{
    Choice::FourWay,
    "Beløbet \"%1\" i linje %2 kan ikke læses som et tal.",
    "The amount \"%1\" in line %2 cannot be read as a number.",
};
// Same markers as PostLineAmountUnreadable, but for a quantity.
const MessageText StockQuantityUnreadable{
    Choice::FourWay,
    "Antallet \"%1\" i linje %2 kan ikke læses som et tal.",
    "The quantity \"%1\" in line %2 cannot be read as a number.",
};
// %1 is the reason; the text states that nothing was posted, so a document posts in full or not at
// all.
const MessageText PostFailed{
    Choice::FourWay,
    "Dokumentet kunne ikke bogføres:\n%1\nDer er intet bogført.",
    "The document could not be posted:\n%1\nNothing has been posted.",
};
// Opens the Pay... entries for registering payments, which give Danish and English only.
const MessageText PayNothing{
    Choice::FourWay,
    "Der er intet at registrere!",
    "There is nothing to register!",
};
const MessageText PayInvoicesOnly{
    Choice::FourWay,
    "Dette er en fakturafunktion.",
    "This is an invoice function.",
};
const MessageText PayAlreadyPaid{
    Choice::FourWay,
    "Fakturaen er registreret som betalt !",
    "The invoice is registered as paid!",
};
// First of a sequence: the advice to post the invoice before the payment, then PayPostedContinues
// once posting is done.
const MessageText PayPostFirstQuestion{
    Choice::FourWay,
    "Det anbefales at bogføre fakturaen før indbetalingen, Vil du det ?",
    "It is recommended to post the invoice before the payment. Do you want to?",
};
const MessageText PayPostedContinues{
    Choice::FourWay,
    "Fakturaen er nu bogført. Indbetalingen fortsættes !",
    "The invoice is now posted. The payment continues!",
};
const MessageText PayMarkQuestion{
    Choice::FourWay,
    "Skal fakturaen markeres som betalt ?",
    "Should the invoice be marked as paid?",
};
// Like PayPostedAs, ends in a colon so that the voucher number can follow.
const MessageText PayTransferredAs{
    Choice::FourWay,
    "Overført som bilag nr.:",
    "Transferred as voucher no.:",
};
const MessageText PayPostedAs{
    Choice::FourWay,
    "Bogført som bilag nr.:",
    "Posted as voucher no.:",
};
const MessageText PayPostCashQuestion{
    Choice::FourWay,
    "Indbetalingen er overført til kasserapporten, skal den bogføres ?",
    "The payment has been transferred to the cash journal. Should it be posted?",
};
// %1 is the reason; the text states that nothing was changed.
const MessageText PayFailed{
    Choice::FourWay,
    "Betalingen kunne ikke registreres:\n%1\nDer er intet ændret.",
    "The payment could not be registered:\n%1\nNothing has been changed.",
};
// No marker; DocumentPostedMeanwhile is the message for the same kind of conflict on documents.
const MessageText PayChangedMeanwhile{
    Choice::FourWay,
    "Fakturaen er ændret på en anden arbejdsplads. Der er intet registreret.",
    "The invoice was changed at another workstation. Nothing has been registered.",
};
// The four item labels end in a space, which keeps a number written after them apart from the
// colon.
const MessageText InvoiceSalesItem{
    Choice::FourWay,
    "Faktura nr.: ",
    "Invoice no.: ",
};
const MessageText CreditNoteItem{
    Choice::FourWay,
    "Kreditnota nr.: ",
    "Credit note no.: ",
};
const MessageText PurchaseInvoiceItem{
    Choice::FourWay,
    "Købsfaktura nr.: ",
    "Purchase invoice no.: ",
};
const MessageText PurchaseCreditNoteItem{
    Choice::FourWay,
    "Købskreditnota nr.: ",
    "Purchase credit note no.: ",
};
// The three Convert...Choose entries cover offer to invoice, order to invoice and offer to order.
const MessageText ConvertChooseOfferForInvoice{
    Choice::FourWay,
    "Vælg det tilbud der skal omdannes til faktura !",
    "Choose the offer to be converted to an invoice!",
};
const MessageText ConvertChooseOrderForInvoice{
    Choice::FourWay,
    "Vælg den ordre, der skal omdannes til faktura !",
    "Choose the order to be converted to an invoice!",
};
const MessageText ConvertChooseOfferForOrder{
    Choice::FourWay,
    "Vælg det tilbud der skal omdannes til ordre !",
    "Choose the offer to be converted to an order!",
};
// ConvertToInvoiceCaption and ConvertToOrderCaption name the two target kinds of conversion.
const MessageText ConvertToInvoiceCaption{
    Choice::FourWay,
    "Omdan til faktura",
    "Convert to invoice",
};
const MessageText ConvertToOrderCaption{
    Choice::FourWay,
    "Omdan til ordre",
    "Convert to order",
};
// ConvertKeepOffer and ConvertKeepOrder ask whether the source is kept after conversion.
const MessageText ConvertKeepOffer{
    Choice::FourWay,
    "Skal tilbuddet gemmes til senere brug ?",
    "Should the offer be kept for later use?",
};
const MessageText ConvertKeepOrder{
    Choice::FourWay,
    "Skal ordren gemmes til senere brug ?",
    "Should the order be kept for later use?",
};
// Danish and English only; asks about the converted document's date.
const MessageText ConvertDateToday{
    Choice::FourWay,
    "Skal dato ændres til dags dato?",
    "Should the date be changed to today?",
};
const MessageText ConvertAddChanges{
    Choice::FourWay,
    "Tilføj eventuelle ændringer og gem !",
    "Add any changes and save!",
};
// Covers both a change and a deletion of the source at another workstation.
const MessageText ConvertSourceChanged{
    Choice::FourWay,
    "Dokumentet, der omdannes, er ændret eller slettet på en anden arbejdsplads. Der er intet "
    "gemt.",
    "The document being converted was changed or deleted at another workstation. Nothing has "
    "been saved.",
};
// General notice; ChartErrorAccount gives the account and field of each fault.
const MessageText ChartErrors{
    Choice::FourWay,
    "Undersøg din kontoplan. Der er fejl i kontoplanen!",
    "Check your accounts. There are errors in the chart of accounts!",
    "Prüfen Sie Ihren Kontenplan. Der Kontenplan enthält Fehler!",
};
// %1 is the account number, %2 its name and %3 the field that is not a whole number.
const MessageText ChartErrorAccount{
    Choice::FourWay,
    "Konto %1 \"%2\": feltet %3 kan ikke læses som et helt tal.",
    "Account %1 \"%2\": the field %3 cannot be read as a whole number.",
    "Konto %1 \"%2\": das Feld %3 ist keine ganze Zahl.",
};
// One of three progress notes, for accounts, sum accounts and balance; the three Danish texts are
// padded with spaces to the same length of 31 characters.
const MessageText CalculatingAccounts{
    Choice::FourWay,
    "Et øjeblik... Beregner konti   ",
    "Calculates accounts...",
    "Einen Augenblick... Konten werden berechnet",
};
const MessageText CalculatingSumAccounts{
    Choice::FourWay,
    "Et øjeblik... Beregner sumkonti",
    "Calculates accounts...",
    "Einen Augenblick... Summenkonten werden berechnet",
};
const MessageText CalculatingBalance{
    Choice::FourWay,
    "Et øjeblik... Beregner balance ",
    "Calculates accounts...",
    "Einen Augenblick... Bilanz wird berechnet",
};
// First of the journal-edit warnings; JournalEditBackupReminder and JournalEditBackupTaken follow
// it in name and matter.
const MessageText JournalEditSeriousOnly{
    Choice::FourWay,
    "Funktionen bruges KUN for at rette alvorlige fejl !",
    "Function is used ONLY to correct serious errors!",
    "Die Funktion wird NUR zur Korrektur schwerer Fehler verwendet!",
};
const MessageText JournalEditBackupReminder{
    Choice::FourWay,
    "HUSK AT TAGE SIKKERHEDKOPI FØR BRUG AF DENNE FUNKTION !",
    "REMEMBER TO MAKE A BACKUP BEFORE USING THIS FUNCTION!",
    "DENKEN SIE DARAN, VOR DER VERWENDUNG DIESER FUNKTION EINE SICHERUNG ZU ERSTELLEN!",
};
// The second line says that the program takes its own backup before the posting table opens;
// JournalEditBackupFailed and JournalEditBackupMade report how that backup went.
const MessageText JournalEditBackupTaken{
    Choice::FourWay,
    "Er der taget en sikkerhedskopi af regnskabet?\nProgrammet tager desuden selv en "
    "sikkerhedskopi, før bogføringstabellen åbnes.",
    "Has a backup of the accounts been made?\nThe program also makes a backup of its own "
    "before the posting table opens.",
    "Wurde eine Sicherung der Buchhaltung erstellt?\nDas Programm erstellt außerdem selbst "
    "eine Sicherung, bevor die Buchungstabelle geöffnet wird.",
};
// %1 is the reason the backup failed.
const MessageText JournalEditBackupFailed{
    Choice::FourWay,
    "Sikkerhedskopien kunne ikke tages, så bogføringstabellen åbnes ikke.\n%1",
    "The backup could not be made, so the posting table is not opened.\n%1",
    "Die Sicherung konnte nicht erstellt werden, daher wird die Buchungstabelle nicht "
    "geöffnet.\n%1",
};
// %1 is the folder of the backup taken.
const MessageText JournalEditBackupMade{
    Choice::FourWay,
    "Sikkerhedskopi taget i %1",
    "Backup made in %1",
    "Sicherung erstellt in %1",
};
// No marker; since nothing was saved and the table is shown again, the user's change has to be
// made again.
const MessageText JournalEditRowChanged{
    Choice::FourWay,
    "Posten er ændret eller slettet et andet sted, siden den blev vist. Intet er gemt; "
    "tabellen vises igen.",
    "The item was changed or deleted elsewhere after it was shown. Nothing was saved; the "
    "table is shown again.",
    "Der Posten wurde anderswo geändert oder gelöscht, nachdem er angezeigt wurde. Nichts "
    "wurde gespeichert; die Tabelle wird neu angezeigt.",
};
// %1 is the value typed and %2 the field name.
const MessageText JournalEditCellUnreadable{
    Choice::FourWay,
    "\"%1\" kan ikke bruges i feltet %2.",
    "\"%1\" cannot be used in the field %2.",
    "\"%1\" kann im Feld %2 nicht verwendet werden.",
};
const MessageText JournalEditDeleteQuestion{
    Choice::FourWay,
    "Skal posten slettes ?",
    "Should the item be deleted?",
    "Soll der Posten gelöscht werden?",
    "是否删除该项？",
};
// Same three texts as CashStandardPeriodQuestion.
const MessageText StandardPeriodQuestion{
    Choice::FourWay,
    "Skal perioden ændres til det valgte?",
    "Should the period be changed to the chosen?",
    "Soll der Zeitraum auf den gewählten geändert werden?",
};
// %1 is the file that could not be written.
const MessageText StandardPeriodNotWritten{
    Choice::FourWay,
    "Standardperioden er ikke gemt: filen \"%1\" kunne ikke skrives.",
    "The standard period was not saved: the file \"%1\" could not be written.",
    "Der Standardzeitraum wurde nicht gespeichert: die Datei \"%1\" konnte nicht geschrieben "
    "werden.",
};
// First of several Choice::TwoWay entries for new accounting sets, which give Danish and English
// only.
const MessageText NewSetTitle{Choice::TwoWay, "Indsæt tekst", "Insert text "};
const MessageText NewSetPrompt{
    Choice::TwoWay, "Skriv navnet på det nye regnskab:", "Enter the name of the new accounting:"};
const MessageText WrongEncoding{Choice::TwoWay, "Forkert tegnsæt!", "Wrong encoding !"};
const MessageText InformationCaption{Choice::TwoWay, "Information", "Information"};
const MessageText InvalidFileName{Choice::TwoWay,
                                  "Filnavnet indeholder ugyldige tegn! Eks.: \\/:*?\"<>|",
                                  "Filnavnet indeholder ugyldige tegn! Eks.: \\/:*?\"<>|"};
const MessageText WindowsInformation{Choice::TwoWay, "Windows information", "Windows information"};
const MessageText SetExists{Choice::TwoWay, "Regnskabet er allerede oprettet!",
                            "The accounts are already created!"};
// %1 is the new set's name; the trailing spaces are part of both texts.
const MessageText SetCreated{Choice::TwoWay, "Regnskabet \"%1\" er nu oprettet   ",
                             "Accounts \"%1\" has been created   "};
// A Choice::FourWay entry among the TwoWay ones, with a German text.
const MessageText MigratorButton{Choice::FourWay, "Opdatér gammelt regnskab",
                                 "Update older accounts", "Alte Buchhaltung aktualisieren"};
const MessageText ChooseOtherSet{Choice::TwoWay, "Vil du vælge et andet regnskab ? ",
                                 "Do you want to choose another account?"};
const MessageText GetBackup{Choice::TwoWay, "Vil du hente sikkerhedskopi/backup ? ",
                            "Do you want to get a backup ?"};
const MessageText LoadSetCaption{Choice::TwoWay, "Hent regnskab", "Load Accounting"};
const MessageText SetInfoCaption{Choice::TwoWay, " Info", "Info"};
const MessageText SetInfoLabel{Choice::TwoWay,
                               "Regnskabsnavn og placering:", "Accountname and path"};
const MessageText NamedBackupPrompt{
    Choice::TwoWay, "Skriv navnet på sikkerhedskopi/backup:", " Enter name of backup:"};
const MessageText NamedBackupTitle{Choice::TwoWay, "Indsæt tekst", "Insert text"};
// %1 is the backup's name; NamedBackupTitle has the same Danish words as NewSetTitle but is its
// own constant.
const MessageText NamedBackupCreated{Choice::TwoWay, "Sikkerhedskopi \"%1\" er nu oprettet   ",
                                     "Backup \"%1\" has been created   "};
// %1 and %2 are two values: the place named in the text, then a second value set in parentheses.
const MessageText BackupDone{Choice::FourWay, "Sikkerhedskopien er gemt i %1 (%2).",
                             "The backup has been saved in %1 (%2)."};
// %1 is the target and %2 the reason; the second line tells the user that an earlier backup of the
// same name survives.
const MessageText BackupNotMade{
    Choice::FourWay,
    "Sikkerhedskopien kunne ikke laves i \"%1\": %2\nEn tidligere sikkerhedskopi af samme navn "
    "er uændret.",
    "The backup could not be made in \"%1\": %2\nAn earlier backup of the same name is "
    "unchanged."};
// %1 is the backup folder and %2 the damage found.
const MessageText BackupDamaged{Choice::FourWay,
                                "Sikkerhedskopien i \"%1\" er beskadiget og kan ikke hentes: %2",
                                "The backup in \"%1\" is damaged and cannot be restored: %2"};
// %1 is the active set's folder and %2 the backup's. The text promises a backup of the current
// accounts first, whose folder RestoreDone later gives as %1.
const MessageText RestoreOverQuestion{
    Choice::FourWay,
    "Regnskabet i mappen \"%1\" erstattes af sikkerhedskopien fra \"%2\". Der tages først en "
    "sikkerhedskopi af det nuværende regnskab. Fortsæt?",
    "The accounts in the folder \"%1\" will be replaced by the backup from \"%2\". A backup of "
    "the current accounts is made first. Continue?"};
const MessageText RestoreCaption{Choice::TwoWay, "Hent sikkerhedskopi", "Restore backup"};
const MessageText RestoreDone{
    Choice::FourWay,
    "Sikkerhedskopien er hentet. Det regnskab, den erstattede, er gemt i mappen %1.",
    "The backup has been restored. The accounts it replaced have been saved in the folder %1."};
// Refusal when the chosen folder is the active set itself.
const MessageText RestoreIsActiveSet{
    Choice::FourWay, "Den valgte mappe er det aktive regnskab selv; der er intet at hente.",
    "The chosen folder is the active accounts itself; there is nothing to restore."};
// %1 is the folder; the text refuses to overwrite a folder that is not one of the program's own
// backups.
const MessageText TargetNotOwnBackup{
    Choice::FourWay,
    "Mappen \"%1\" findes allerede og er ikke en sikkerhedskopi fra Moradel. Den bliver ikke "
    "overskrevet; vælg en anden mappe.",
    "The folder \"%1\" already exists and is not a backup made by Moradel. It is not "
    "overwritten; choose another folder."};
// %1 is the backup and %2 what was found there that the program does not make itself.
const MessageText BackupForeignContent{
    Choice::FourWay,
    "Sikkerhedskopien i \"%1\" indeholder noget, Moradel ikke selv laver (%2), og hentes "
    "ikke.",
    "The backup in \"%1\" holds something Moradel does not make itself (%2) and is not "
    "restored."};
// %2 names what the backup lacks.
const MessageText BackupColumnMissing{Choice::FourWay,
                                      "Sikkerhedskopien i \"%1\" mangler %2 og kan ikke hentes.",
                                      "The backup in \"%1\" lacks %2 and cannot be restored."};
// %1 is the archive and %2 the reason.
const MessageText BackupArchiveRefused{
    Choice::FourWay, "Arkivet \"%1\" er ikke en sikkerhedskopi, der kan hentes: %2",
    "The archive \"%1\" is not a backup that can be restored: %2"};
// %1 is the typed name and %2 the sets it matches; the advice is to type the folder's exact
// spelling.
const MessageText SetNameAmbiguous{
    Choice::FourWay,
    "Navnet \"%1\" passer på flere regnskaber (%2); skriv det som mappen er stavet.",
    "The name \"%1\" matches several accounts (%2); write it as the folder is spelt."};
// With SetOpenElsewhere, refuses a busy set: here another program is switching or restoring it,
// there the program is open on some workstation. Both take the folder as %1.
const MessageText SetLockedByTool{
    Choice::FourWay,
    "Regnskabet i mappen \"%1\" bliver lige nu skiftet eller hentet af et andet program. Prøv "
    "igen om lidt.",
    "The accounts in the folder \"%1\" are being switched or restored by another program right "
    "now. Try again shortly."};
const MessageText SetOpenElsewhere{
    Choice::FourWay,
    "Regnskabet i mappen \"%1\" er åbent i Moradel på denne eller en anden arbejdsplads. Luk "
    "Moradel alle steder og prøv igen.",
    "The accounts in the folder \"%1\" are open in Moradel on this or another workstation. "
    "Close Moradel everywhere and try again."};
const MessageText RemovableBackupCaption{Choice::TwoWay, "Sikkerhedskopi til flytbart medie",
                                         "Backup to removable medium"};
const MessageText RemovableBackupChoose{
    Choice::TwoWay, "Vælg mappen på det flytbare medie eller netværksdrevet",
    "Choose the folder on the removable medium or network drive"};
// %1 is the off-machine folder and %2 the date of the last copy; the one week is fixed in the
// text, and OffsiteBackupNever covers the case with no copy yet.
const MessageText OffsiteBackupOld{
    Choice::FourWay,
    "Den seneste sikkerhedskopi uden for maskinen (i \"%1\") er fra %2, mere end en uge "
    "gammel. Bogføringsreglerne kræver en fuldstændig kopi et andet sted; den tages, når "
    "Moradel lukkes, hvis mappen kan nås.",
    "The latest backup away from this machine (in \"%1\") is from %2, more than a week old. "
    "The bookkeeping rules require a complete copy kept elsewhere; it is made when Moradel "
    "closes, if the folder can be reached."};
const MessageText OffsiteBackupNever{
    Choice::FourWay,
    "Der er endnu ikke taget en sikkerhedskopi til \"%1\" uden for maskinen. Den tages, når "
    "Moradel lukkes, hvis mappen kan nås.",
    "No backup has been made to \"%1\" away from this machine yet. It is made when Moradel "
    "closes, if the folder can be reached."};
const MessageText OffsiteBackupMenu{Choice::TwoWay, "Backup uden for maskinen...",
                                    "Backup away from the machine..."};
// %1 is the folder and %2 the reason; the text also tells the user that the dated backup on the
// machine was made.
const MessageText OffsiteBackupFailed{
    Choice::FourWay,
    "Sikkerhedskopien uden for maskinen (i \"%1\") kunne ikke laves: %2\nDen daterede "
    "sikkerhedskopi på maskinen er lavet.",
    "The backup away from the machine (in \"%1\") could not be made: %2\nThe dated backup on "
    "this machine has been made."};
const MessageText OffsiteBackupChoose{Choice::TwoWay,
                                      "Vælg mappen til sikkerhedskopi uden for maskinen",
                                      "Choose the folder for backups away from the "
                                      "machine"};
// ResetBothChosen and ResetNoneChosen share their words, and their captions tell the two cases
// apart.
const MessageText ResetBothChosen{Choice::TwoWay,
                                  "Vælg enten \"Nulstil Delvis\" eller \"Nulstil Alt\"!",
                                  "Select either \"Partial Reset\" or \"Reset All\"!"};
const MessageText ResetBothChosenCaption{Choice::TwoWay, "Begge muligheder valgt",
                                         "Both options chosen"};
const MessageText ResetNoneChosen{Choice::TwoWay,
                                  "Vælg enten \"Nulstil Delvis\" eller \"Nulstil Alt\" !",
                                  "Select either \"Partial Reset\" or \"Reset All\"!"};
const MessageText ResetNoneChosenCaption{Choice::TwoWay, "Intet valgt", "No preference"};
// Asked before a reset; ResetAllDone and ResetPartlyDone are the notices after its two kinds.
const MessageText ResetQuestion{Choice::TwoWay,
                                "Programmet skal genstartes efter nulstilling. Fortsæt?",
                                "The program must be restarted after reset. Continue?"};
const MessageText ResetQuestionCaption{Choice::TwoWay, "Nulstilling", "Resetting"};
const MessageText ResetAllDone{Choice::TwoWay, "Alt er nu nulstillet, programmet skal genstartes!",
                               "Everything is reset. Program must be restarted!"};
const MessageText ResetAllCaption{Choice::TwoWay, "Nulstil Alt", "Reset All"};
const MessageText ResetPartlyDone{Choice::TwoWay, "Delvis nulstillet, programmet skal genstartes!",
                                  "Partial reset, the program must be restarted!"};
const MessageText ResetPartlyCaption{Choice::TwoWay, "Nulstil Delvis", "Partial Reset"};
// %1 is the reason; the text states that the accounts are unchanged.
const MessageText ResetFailed{
    Choice::FourWay, "Nulstillingen kunne ikke gennemføres, og regnskabet er uændret.\n%1",
    "The reset could not be completed, and the accounts are unchanged.\n%1"};
// %1 is the folder and %2 the reason; no reset takes place when the backup before it fails.
const MessageText ResetBackupFailed{
    Choice::FourWay,
    "Sikkerhedskopien før nulstillingen kunne ikke laves i \"%1\": %2\nIntet er nulstillet.",
    "The backup before the reset could not be made in \"%1\": %2\nNothing has been reset."};
// %1 is debit minus credit, which must be zero for balances to carry: debit 1000.00 against credit
// 999.50 gives 0.50 and blocks the carry.
const MessageText CarryUnbalanced{
    Choice::FourWay,
    "Primosaldi kan ikke overføres, fordi bogføringen ikke balancerer (debet minus kredit er "
    "%1). Intet er nulstillet.",
    "Opening balances cannot be carried because the journal does not balance (debit minus "
    "credit is %1). Nothing has been reset."};
// %1 is the account that would take the year's result, which must be a balance account.
const MessageText CarryEquityNotStatus{
    Choice::FourWay,
    "Konto %1 er ikke en statuskonto i kontoplanen og kan ikke modtage årets resultat. Intet er "
    "nulstillet.",
    "Account %1 is not a balance account of the chart and cannot take the result of the year. "
    "Nothing has been reset."};
// %1 holds the list of accounts with a balance that cannot be carried.
const MessageText CarryStrayBalances{
    Choice::FourWay,
    "Primosaldi kan ikke overføres, fordi disse konti har en saldo, men er overskrifts-, sum- "
    "eller ukendte konti, som ikke kan føres over:\n%1\nFlyt posteringerne til en drifts- eller "
    "statuskonto først. Intet er nulstillet.",
    "Opening balances cannot be carried because these accounts have a balance but are heading, "
    "sum or unknown accounts, which cannot be carried:\n%1\nMove the postings to an operating or "
    "balance account first. Nothing has been reset."};
// %1 counts the cash-journal lines not yet posted.
const MessageText CarryCashLinesOpen{
    Choice::FourWay,
    "Primosaldi kan ikke overføres, fordi kassekladden har %1 linie(r), der ikke er bogført; de "
    "hører til det gamle år og ville gå tabt. Bogfør eller slet dem først. Intet er nulstillet.",
    "Opening balances cannot be carried because the cash journal has %1 line(s) not posted; "
    "they belong to the old year and would be lost. Post or delete them first. Nothing has been "
    "reset."};
// No marker; a reset that drops the chart cannot carry balances.
const MessageText CarryNeedsChart{
    Choice::FourWay,
    "Primosaldi kan kun overføres ved en delvis nulstilling, der beholder kontoplanen.",
    "Opening balances can only be carried by a partial reset that keeps the chart of "
    "accounts."};
// %1 is the field, %2 the text length and %3 the limit: 60 characters against a limit of 50 fill
// in 60 and 50, and nothing is saved.
const MessageText TextTooLong{
    Choice::FourWay, "Teksten til %1 er %2 tegn, men feltet rummer højst %3. Intet er gemt.",
    "The text for %1 is %2 characters, but the field holds at most %3. Nothing has been saved."};
const MessageText LayoutRowGone{
    Choice::FourWay, "Tekstlayoutet findes ikke længere; udskriftsopsætningen er ikke gemt.",
    "The text layout no longer exists; the print settings have not been saved."};
// %1 is the read error; the text gives the reason for refusing the save, namely that empty values
// would overwrite the stored ones.
const MessageText SettingsUnread{
    Choice::FourWay,
    "Indstillingerne kunne ikke læses, så de gemmes ikke: det ville skrive tomme værdier over "
    "de gemte.\n%1",
    "The settings could not be read, so they are not saved: that would write empty values over "
    "the stored ones.\n%1"};
// %1 is the account; PostingAccountNotPostable covers the same kind of account with its name.
const MessageText PostingTotalsAccount{
    Choice::FourWay,
    "Konto %1 er en overskrifts- eller sumkonto; der kan ikke posteres på den. Intet er bogført.",
    "Account %1 is a heading or sum account and cannot be posted to. Nothing has been posted."};
// Refusal and caption for the system set; DeleteActiveSet covers the set in use.
const MessageText SystemSetDelete{Choice::TwoWay, "Systemregnskabet må ikke slettes !",
                                  "The system accounts cannot be deleted !"};
const MessageText SystemSetDeleteCaption{Choice::TwoWay, "Slet systemregnskabet",
                                         "Delete the system accounts"};
const MessageText DeleteActiveSet{Choice::TwoWay,
                                  "Skift regnskab/periode før det valgte kan slettes !",
                                  "Switch accounts/period before the chosen one can be deleted !"};
const MessageText DeleteActiveSetCaption{Choice::TwoWay,
                                         "Kan ikke slette det valgte regnskab, da det anvendes nu",
                                         "Cannot delete the chosen accounts, they are in use"};
// DeleteSetQuestion, DeleteSetCaption and SetDeleted are the question, its title and the notice
// after it; SetDeleted takes the set's name as %1.
const MessageText DeleteSetQuestion{Choice::TwoWay, "Skal regnskabet/perioden slettes ?",
                                    "Should the accounts/period be deleted ?"};
const MessageText DeleteSetCaption{Choice::TwoWay, "Slet", "Delete"};
const MessageText SetDeleted{Choice::TwoWay, "Regnskabet/perioden \"%1\" er nu slettet ",
                             "The accounts/period \"%1\" has been deleted "};
// A FourWay entry with Danish and English only; %1 is the name looked up.
const MessageText UnknownSet{Choice::FourWay, "Der findes intet regnskab ved navn \"%1\".",
                             "There are no accounts named \"%1\"."};
// The quoted "Fortryd" stays Danish in both texts.
const MessageText SwitcherNoChoice{Choice::TwoWay, "Vælg nyt regnskab eller klik på \"Fortryd\"",
                                   "Choose new accounts or click \"Fortryd\""};
const MessageText SwitcherNoChoiceCaption{Choice::TwoWay, "Regnskabsnavn mangler",
                                          "Accounts name missing"};
const MessageText SwitcherAlreadyChosen{Choice::TwoWay, "Regnskabet er allerede valgt !",
                                        "The accounts are already chosen !"};
const MessageText SwitcherAlreadyChosenCaption{Choice::TwoWay, "Ugyldig funktion",
                                               "Invalid function"};
// %1 is the active set; the quoted menu entry is the Danish text of caption::SkiftRegnskab.
const MessageText SwitcherNotOlderLayout{
    Choice::FourWay,
    "Det aktive regnskab (%1) er ikke en periode med navn, så der skiftes ikke periode her. "
    "Brug \"Skift regnskab...\" i Moradel.",
    "The active accounts (%1) are not a named period, so no period is switched here. Use "
    "\"Skift regnskab...\" in Moradel."};
// %1 is the folder's old name and %2 the new one.
const MessageText SwitcherRenameFailed{
    Choice::FourWay, "Mappen \"%1\" kunne ikke omdøbes til \"%2\". Intet er ændret.",
    "The folder \"%1\" could not be renamed to \"%2\". Nothing has been changed."};
// %1 is the period name.
const MessageText SwitcherPeriodMissing{
    Choice::FourWay, "Perioden \"%1\" har ingen mappe med et regnskab. Intet er ændret.",
    "The period \"%1\" has no folder with accounts. Nothing has been changed."};
const MessageText MigratorWorking{Choice::TwoWay, "et øjeblik, dit system opdateres.... 5 sec.",
                                  "one moment, your system is being updated.... 5 sec."};
// %1 is the file and %2 the folder where it stays.
const MessageText MigratorCopyFailed{
    Choice::FourWay, "Filen \"%1\" kunne ikke kopieres; den bliver liggende i \"%2\".",
    "The file \"%1\" could not be copied; it stays in \"%2\"."};
// Opens the register entries, which give all four languages.
const MessageText SelectCustomerOrSupplier{
    Choice::FourWay,
    "Vælg kunde eller leverandør !",
    "Select a customer or supplier!",
    "Wählen Sie Kunde oder Lieferant!",
    "请选择客户或供应商！",
};
const MessageText CompanyNameMissing{
    Choice::FourWay,     "Firmanavn mangler !", "Company Name is lacking !",
    "Firmenname fehlt!", "缺少公司名称！",
};
const MessageText AccountNameMissing{
    Choice::FourWay,    "Kontonavn mangler !", "Account name is lacking!",
    "Kontoname fehlt!", "缺少账户名称！",
};
const MessageText CompanyNameExistsCaption{
    Choice::FourWay,
    "Eksisterer allerede som firmanavn !",
    "Already exists as company name!",
    "Existiert bereits als Firmenname!",
    "公司名称已存在！",
};
// Unlike AccountNameTakenChart, a duplicate company name here does not block saving; the account
// is saved on a yes.
const MessageText CompanyNameExistsText{
    Choice::FourWay,
    "Der findes allerede en kunde eller leverandør med dette firmanavn. Kontoen gemmes "
    "alligevel, hvis du svarer ja til at gemme.",
    "A customer or supplier with this company name already exists. The account is saved all "
    "the same if you answer yes to saving it.",
    "Es gibt bereits einen Kunden oder Lieferanten mit diesem Firmennamen. Das Konto wird "
    "trotzdem gespeichert, wenn Sie das Speichern bestätigen.",
    "已存在使用此公司名称的客户或供应商。如果您确认保存，该账户仍会被保存。",
};
const MessageText AccountNameExistsRegisterCaption{
    Choice::FourWay,
    "Eksisterer allerede som kunde/leverandørkontonavn !",
    "Already exists as customer/supplier account name!",
    "Existiert bereits als Kunden-/Lieferantenkontoname!",
    "已作为客户/供应商账户名称存在！",
};
const MessageText AccountNameExistsChartCaption{
    Choice::FourWay,
    "Eksisterer allerede som finanskontonavn!",
    "Already exists as finance account name!",
    "Existiert bereits als Finanzkontoname!",
    "已作为财务科目名称存在！",
};
// The suffixes " - Kunde", " - Leverandør", " - K" and " - L" stay Danish in every language; the
// Chinese text spans three literals that the compiler joins.
const MessageText AccountNamesMustDiffer{
    Choice::FourWay,
    "Kontonavne skal være forskellige, både mellem kunder og leverandører og i forhold til "
    "kontoplanen. Er et firma både kunde og leverandør, så skeln mellem de to konti med en "
    "tilføjelse til navnet, f.eks. \" - Kunde\" og \" - Leverandør\" eller \" - K\" og \" - L\".",
    "Account names must differ, between customers and suppliers and from the chart of "
    "accounts. If a firm is both customer and supplier, tell the two accounts apart by adding "
    "to the name, e.g. \" - Kunde\" and \" - Leverandør\" or \" - K\" and \" - L\".",
    "Kontonamen müssen verschieden sein, zwischen Kunden und Lieferanten und gegenüber dem "
    "Kontenplan. Ist eine Firma Kunde und Lieferant, unterscheiden Sie die beiden Konten durch "
    "einen Zusatz zum Namen, z. B. \" - Kunde\" und \" - Leverandør\" oder \" - K\" und \" - L\".",
    "账户名称必须各不相同，客户与供应商之间以及与科目表之间均不得重复。如果一家公司既是客户又是"
    "供应商，请在名称后添加后缀加以区分，例如 \" - Kunde\" 和 \" - Leverandør\" 或 \" - K\" 和 "
    "\" - L\"。",
};
// Suppliers take 80000 to 99999 and customers 100000 and up, right after the chart's 0 to 79999:
// 85000 is a supplier number and 120000 a customer number.
const MessageText RegisterNumberInvalid{
    Choice::FourWay,
    "Kontonummeret skal være et helt tal fra 80000 til 99999 for en leverandør og fra 100000 "
    "for en kunde.",
    "The account number must be a whole number from 80000 to 99999 for a supplier and from "
    "100000 for a customer.",
    "Die Kontonummer muss für einen Lieferanten eine ganze Zahl von 80000 bis 99999 und für "
    "einen Kunden ab 100000 sein.",
    "供应商的账户编号必须是 80000 到 99999 之间的整数，客户的账户编号必须从 100000 开始。",
};
// %1 is the number already in use.
const MessageText RegisterNumberTaken{
    Choice::FourWay,
    "Kontonummer %1 er allerede i brug. Vælg et andet nummer.",
    "Account number %1 is already in use. Choose another number.",
    "Die Kontonummer %1 ist bereits vergeben. Wählen Sie eine andere Nummer.",
    "账户编号 %1 已被使用。请选择其他编号。",
};
const MessageText RegisterSaveQuestion{
    Choice::FourWay,      "Skal de nye oplysninger gemmes?",
    "Save the new data?", "Sollen die neuen Angaben gespeichert werden?",
    "是否保存新数据？",
};
const MessageText RegisterCancelQuestion{
    Choice::FourWay,         "Vil du annullere ?", "Do you want to cancel?",
    "Wollen Sie abbrechen?", "是否取消？",
};
const MessageText NothingToEdit{
    Choice::FourWay,
    "Der er intet at redigere!",
    "There is nothing to edit!",
    "Es gibt nichts zu bearbeiten!",
    "没有可编辑的内容！",
};
const MessageText NothingToDelete{
    Choice::FourWay,
    "Der er intet at slette!",
    "There is nothing to delete!",
    "Es gibt nichts zu löschen!",
    "没有可删除的内容！",
};
// Register counterpart of AccountHasPostings, with all four languages.
const MessageText RegisterAccountPosted{
    Choice::FourWay,
    "Må ikke slettes, da der findes poster på kontoen, hvor bogføring HAR fundet sted !",
    "Must not be deleted, as the account has entries that HAVE been posted!",
    "Darf nicht gelöscht werden, da es auf dem Konto Posten gibt, die gebucht WURDEN!",
    "不得删除，因为该账户中有已过账的分录！",
};
// Asks whether the account's invoices are deleted too; DeletePermanently reads as the notice that
// follows.
const MessageText DeleteInvoicesQuestion{
    Choice::FourWay,
    "Der er oprettet fakturaer på kontoen. Skal ALLE disse slettes ?",
    "Created invoices are in this account. Should these be deleted?",
    "Auf dem Konto wurden Rechnungen angelegt. Sollen ALLE gelöscht werden?",
    "该账户已创建发票。是否全部删除？",
};
const MessageText DeletePermanently{
    Choice::FourWay,
    "Posten bliver nu slettet permanent !",
    "The item is now being permanently deleted!",
    "Der Posten wird jetzt endgültig gelöscht!",
    "该项即将被永久删除！",
};
const MessageText UseAsDefaultQuestion{
    Choice::FourWay,
    "Skal den nuværende betingelse bruges som standard ?",
    "Should the present condition be used as default?",
    "Soll die aktuelle Bedingung als Standard verwendet werden?",
    "是否将当前条件用作默认值？",
};
const MessageText ClickNewOrEditFirst{
    Choice::FourWay,
    "Klik først på \"Opret ny\" eller \"Redigér\".",
    "First click \"New\" or \"Edit\".",
    "Klicken Sie zuerst auf \"Neu\" oder \"Bearbeiten\".",
    "请先单击“新建”或“编辑”。",
};
const MessageText CopyCompanyNameQuestion{
    Choice::FourWay,
    "Skal firma/navn fremover overføres som kontonavn/nr. ?",
    "Should the company/name be transferred as account name from now on?",
    "Soll Firma/Name künftig als Kontoname übernommen werden?",
    "今后是否将公司/名称作为账户名称？",
};
// The quoted terms "0 + antal dage", "Lb. måned + antal dage" and "+ antal dage" stay Danish in
// every language; FillInDays is the shorter follow-up.
const MessageText TermsFromListOnly{
    Choice::FourWay,
    "Vælg en betalingsbetingelse på listen. Brug \"0 + antal dage\" eller \"Lb. måned + antal "
    "dage\" og skriv antallet af dage i feltet \"+ antal dage\" for et frit antal dage.",
    "Choose terms of payment from the list. For a free number of days use \"0 + antal dage\" "
    "or \"Lb. måned + antal dage\" and type the number of days in the field \"+ antal dage\".",
    "Wählen Sie eine Zahlungsbedingung aus der Liste. Für eine freie Anzahl Tage verwenden Sie "
    "\"0 + antal dage\" oder \"Lb. måned + antal dage\" und tragen die Tage im Feld \"+ antal "
    "dage\" ein.",
    "请从列表中选择付款条件。如需自定天数，请使用 \"0 + antal dage\" 或 \"Lb. måned + antal "
    "dage\"，并在 \"+ antal dage\" 字段中输入天数。",
};
const MessageText FillInDays{
    Choice::FourWay,
    "Udfyld antal dage og vælg betalingsbetingelse igen ! ",
    "Fill in the number of days and select the terms of payment again!",
    "Tragen Sie die Anzahl der Tage ein und wählen Sie die Zahlungsbedingung erneut!",
    "请填写天数并重新选择付款条件！",
};
const MessageText ProfileSaveEditQuestion{
    Choice::FourWay,
    "Skal ændringerne til firmaprofilen gemmes ?",
    "Should changes to company profile be saved?",
    "Sollen die Änderungen am Firmenprofil gespeichert werden?",
    "是否保存对公司资料的更改？",
};
const MessageText ProfileSaveNewQuestion{
    Choice::FourWay,
    "Skal de nye firmaoplysninger gemmes ?",
    "Should the new company information be saved?",
    "Sollen die neuen Firmenangaben gespeichert werden?",
    "是否保存新的公司信息？",
};
const MessageText ProfileCancelEditQuestion{
    Choice::FourWay,        "Skal ændringerne annulléres?",
    "Cancel the new data?", "Sollen die Änderungen verworfen werden?",
    "是否取消更改？",
};
const MessageText ProfileCancelNewQuestion{
    Choice::FourWay,
    "Skal de nye oplysninger annulléres ?",
    "Should new information be canceled?",
    "Sollen die neuen Angaben verworfen werden?",
    "是否取消新信息？",
};
// Warns that printouts lose company details after deletion; ProfileDeleteConfirm is the notice
// after a yes.
const MessageText ProfileDeleteQuestion{
    Choice::FourWay,
    "Skal alle firmaoplysningerne slettes ?  Alle berørte udskrifter vil herefter være UDEN "
    "firmaoplysninger !",
    "Should all company information be deleted?  All printouts concerned will then be "
    "WITHOUT company information!",
    "Sollen alle Firmenangaben gelöscht werden?  Alle betroffenen Ausdrucke sind danach OHNE "
    "Firmenangaben!",
    "是否删除所有公司信息？  此后所有相关打印件将不含公司信息！",
};
const MessageText ProfileDeleteConfirm{
    Choice::FourWay,
    "Alle firmaoplysningerne bliver nu slettet !",
    "All company information is now being deleted!",
    "Alle Firmenangaben werden jetzt gelöscht!",
    "所有公司信息即将被删除！",
};
// Its texts state that a profile needs a company name before it can be saved.
const MessageText ProfileDeleteConfirmCaption{
    Choice::FourWay,
    "Der kan IKKE gemmes nogen firmaprofil, hvis der ikke er noget tilhørende firmanavn !",
    "A company profile can NOT be saved without a company name!",
    "Ohne Firmennamen kann KEIN Firmenprofil gespeichert werden!",
    "没有公司名称则无法保存公司资料！",
};
const MessageText OnlyNumbersHere{
    Choice::FourWay,
    "Her kan kun bruges tal!",
    "You can only use numbers!",
    "Hier können nur Zahlen verwendet werden!",
    "此处只能使用数字！",
};
// Same rule as the end of CreditorNumberEightDigits: 0 means no creditor number.
const MessageText UseZeroForNoCreditor{
    Choice::FourWay,
    "Brug tallet 0, hvis kreditornummer ikke ønskes!",
    "Use the number 0, if the creditor number is not desired!",
    "Verwenden Sie die Zahl 0, wenn keine Kreditorennummer gewünscht wird!",
    "如不需要债权人编号，请使用数字 0！",
};
const MessageText ChooseAccountName{
    Choice::FourWay,           "Vælg et kontonavn !",
    "Choose an account name!", "Wählen Sie einen Kontonamen!",
    "请选择账户名称！",
};
const MessageText EnterAnAmount{
    Choice::FourWay, "Indtast et beløb !", "Enter an amount!", "Geben Sie einen Betrag ein!",
    "请输入金额！",
};
// The sample is 1000,00 in Danish and German and 1000.00 in English and Chinese, each with its
// language's decimal mark.
const MessageText AmountFormat{
    Choice::FourWay,
    "Indtast et beløb i formatet 1000,00 !",
    "Enter an amount in the format 1000.00!",
    "Geben Sie einen Betrag im Format 1000,00 ein!",
    "请按 1000.00 的格式输入金额！",
};
const MessageText TransferAmountQuestion{
    Choice::FourWay,
    "Beløbet overføres nu. Fortsæt ?",
    "Amount to be transferred now. Continue?",
    "Der Betrag wird jetzt übertragen. Fortfahren?",
    "即将转入金额。是否继续？",
};
const MessageText AmountTransferred{
    Choice::FourWay,
    "Beløbet er nu overført !",
    "The amount is now transferred!",
    "Der Betrag ist jetzt übertragen!",
    "金额已转入！",
};
// The phone-list rule that an entry needs a name; all four languages are given.
const MessageText PhoneNoName{
    Choice::FourWay,
    "Der kan IKKE gemmes nogen poster, hvis der ikke er noget tilhørende navn !",
    "Items can not be saved, if there is no corresponding name!",
    "Ohne zugehörigen Namen können KEINE Einträge gespeichert werden!",
    "没有对应名称则无法保存条目！",
};
const MessageText PhoneSaveEditQuestion{
    Choice::FourWay,
    "Skal ændringerne til Telefonlisten gemmes ?",
    "Should the changes to the Phone List be saved?",
    "Sollen die Änderungen an der Telefonliste gespeichert werden?",
    "是否保存对电话簿的更改？",
};
// Tells the user that their typing is still in the fields, so nothing on screen is lost.
const MessageText RowDeletedElsewhere{
    Choice::FourWay,
    "Posten er slettet fra en anden arbejdsplads, så intet er gemt. Det indtastede står stadig "
    "i felterne.",
    "The record has been deleted at another workstation, so nothing was saved. What you typed "
    "is still in the fields.",
    "Der Eintrag wurde an einem anderen Arbeitsplatz gelöscht, daher wurde nichts gespeichert. "
    "Ihre Eingaben stehen noch in den Feldern.",
    "该记录已在另一工作站被删除，因此未保存任何内容。您输入的内容仍保留在字段中。",
};
// No marker; the user is told to cancel and edit the profile saved at the other workstation.
const MessageText ProfileCreatedElsewhere{
    Choice::FourWay,
    "Firmaprofilen er oprettet fra en anden arbejdsplads i mellemtiden, så intet er gemt. "
    "Annullér, og redigér den gemte profil.",
    "The company profile has been created at another workstation meanwhile, so nothing was "
    "saved. Cancel and edit the saved profile.",
    "Das Firmenprofil wurde inzwischen an einem anderen Arbeitsplatz angelegt, daher wurde "
    "nichts gespeichert. Brechen Sie ab und bearbeiten Sie das gespeicherte Profil.",
    "公司资料已在此期间由另一工作站创建，因此未保存任何内容。请取消并编辑已保存的资料。",
};
// %1 appears twice in each language: the invoice number taken is also the lowest value the setting
// may take, so with 1042 taken the last number used cannot be set to 1041.
const MessageText InvoiceNumberInUse{
    Choice::FourWay,
    "Fakturanummer %1 er allerede brugt. Sidst anvendte fakturanr. kan ikke sættes lavere end "
    "%1.",
    "Invoice number %1 is already in use. The last invoice number used cannot be set lower "
    "than %1.",
    "Die Rechnungsnummer %1 ist bereits vergeben. Die zuletzt verwendete Rechnungsnummer kann "
    "nicht niedriger als %1 gesetzt werden.",
    "发票号 %1 已被使用。最后使用的发票号不能设为低于 %1。",
};
// %1 is the account name.
const MessageText RegisterAccountWithoutNumber{
    Choice::FourWay,
    "Kontoen \"%1\" har intet kontonummer og kan ikke gemmes. Opret en ny konto til kunden "
    "eller leverandøren.",
    "The account \"%1\" has no account number and cannot be saved. Create a new account for "
    "the customer or supplier.",
    "Das Konto \"%1\" hat keine Kontonummer und kann nicht gespeichert werden. Legen Sie ein "
    "neues Konto für den Kunden oder Lieferanten an.",
    "账户 \"%1\" 没有账户编号，无法保存。请为该客户或供应商新建账户。",
};
const MessageText PhoneCancelEditQuestion{
    Choice::FourWay,
    "Skal ændringerne annulléres ?",
    "Should the changes be Canceled?",
    "Sollen die Änderungen verworfen werden?",
    "是否取消更改？",
};
const MessageText PhoneDeleteQuestion{
    Choice::FourWay,
    "Skal posten slettes ? ",
    "Should the item be deleted?",
    "Soll der Eintrag gelöscht werden?",
    "是否删除该项？",
};
// %1 is the file; the text states that the file is not changed.
const MessageText NotADatabase{
    Choice::FourWay,
    "Filen \"%1\" er ikke en database, som Moradel kan læse. Filen er ikke ændret.",
    "The file \"%1\" is not a database Moradel can read. The file has not been changed.",
    "Die Datei \"%1\" ist keine Datenbank, die Moradel lesen kann. Die Datei wurde nicht "
    "geändert."};
// %1 is the database and %2 the reason.
const MessageText CannotOpenDatabase{Choice::FourWay, "Databasen \"%1\" kan ikke åbnes: %2",
                                     "The database \"%1\" cannot be opened: %2",
                                     "Die Datenbank \"%1\" kann nicht geöffnet werden: %2"};
const MessageText FolderNotWritable{
    Choice::FourWay,
    "Der kan ikke skrives i mappen \"%1\". Kontrollér rettighederne og den ledige plads på "
    "disken. Intet er ændret.",
    "The folder \"%1\" cannot be written to. Check the permissions and the free space on the "
    "disk. Nothing has been changed.",
    "In den Ordner \"%1\" kann nicht geschrieben werden. Prüfen Sie die Rechte und den freien "
    "Platz auf der Festplatte. Nichts wurde geändert."};
const MessageText CannotCreateFolder{
    Choice::FourWay,
    "Mappen \"%1\" kan ikke oprettes. Kontrollér rettighederne og den ledige plads på disken.",
    "The folder \"%1\" cannot be created. Check the permissions and the free space on the disk.",
    "Der Ordner \"%1\" kann nicht angelegt werden. Prüfen Sie die Rechte und den freien Platz "
    "auf der Festplatte."};
// %1 is the database and %2 the error.
const MessageText DatabaseError{Choice::FourWay, "Databasefejl i \"%1\": %2",
                                "Database error in \"%1\": %2", "Datenbankfehler in \"%1\": %2"};
const MessageText NotASet{Choice::FourWay, "Mappen \"%1\" indeholder ikke et regnskab.",
                          "The folder \"%1\" does not hold a set of accounts.",
                          "Der Ordner \"%1\" enthält keine Buchhaltung."};
// %1 is the folder; the text states that nothing was changed.
const MessageText DiskFull{
    Choice::FourWay,
    "Der er ikke plads nok på disken til regnskabet i \"%1\". Frigør plads og prøv igen. "
    "Intet er ændret.",
    "There is not enough room on the disk for the books in \"%1\". Free some space and try "
    "again. Nothing has been changed.",
    "Auf der Festplatte ist nicht genug Platz für die Buchhaltung in \"%1\". Schaffen Sie "
    "Platz und versuchen Sie es erneut. Nichts wurde geändert."};
// %1 is the folder.
const MessageText SetBusy{
    Choice::FourWay,
    "Regnskabet i \"%1\" er optaget af en anden arbejdsstation. Prøv igen om lidt.",
    "The books in \"%1\" are busy at another workstation. Try again in a moment.",
    "Die Buchhaltung in \"%1\" wird an einem anderen Arbeitsplatz benutzt. Versuchen Sie es "
    "gleich noch einmal."};
const MessageText SetReadOnly{
    Choice::FourWay, "Regnskabet i \"%1\" kan kun læses, ikke ændres. Intet er ændret.",
    "The books in \"%1\" can only be read, not changed. Nothing has been changed.",
    "Die Buchhaltung in \"%1\" kann nur gelesen, nicht geändert werden. Nichts wurde geändert."};
const MessageText DatabaseDamaged{
    Choice::FourWay, "Databasen \"%1\" er beskadiget. Hent den seneste sikkerhedskopi.",
    "The database \"%1\" is damaged. Restore the latest backup.",
    "Die Datenbank \"%1\" ist beschädigt. Spielen Sie die letzte Sicherung zurück."};
// %2, the table, comes before %1, the folder, in the text; the numbered markers keep each value in
// its place whatever the order.
const MessageText TableMissing{Choice::FourWay, "Tabellen \"%2\" mangler i regnskabet i \"%1\".",
                               "The table \"%2\" is missing from the books in \"%1\".",
                               "Die Tabelle \"%2\" fehlt in der Buchhaltung in \"%1\"."};
// %1 is the folder and %2 the list of missing tables; TwoWay, so Danish and English only.
const MessageText MakeMissingTables{
    Choice::TwoWay, "Regnskabet i \"%1\" mangler tabellerne: %2.\nSkal de oprettes tomme?",
    "The books in \"%1\" lack the tables: %2.\nShall they be made empty?"};
// %1 is the folder, %2 the table and %3 the field: the numbering of TableMissing with the field
// added.
const MessageText ColumnMissing{
    Choice::FourWay, "Feltet \"%3\" mangler i tabellen \"%2\" i regnskabet i \"%1\".",
    "The field \"%3\" is missing from the table \"%2\" in the books in \"%1\".",
    "Das Feld \"%3\" fehlt in der Tabelle \"%2\" der Buchhaltung in \"%1\"."};
// %1 is the folder and %2 the reason; StandardSetMissing and MakeStandardSet cover a set that is
// absent.
const MessageText StandardSetDamaged{
    Choice::FourWay, "Standardregnskabet i \"%1\" kan ikke bruges: %2",
    "The standard set in \"%1\" cannot be used: %2",
    "Die Standardbuchhaltung in \"%1\" kann nicht benutzt werden: %2"};
const MessageText StandardSetMissing{Choice::FourWay, "Standardregnskabet i \"%1\" mangler.",
                                     "The standard set in \"%1\" is missing.",
                                     "Die Standardbuchhaltung in \"%1\" fehlt."};
// %1 is the folder; asks whether to make a new, empty standard set.
const MessageText MakeStandardSet{
    Choice::TwoWay,
    "Standardregnskabet i \"%1\" mangler. Skal et nyt, tomt standardregnskab oprettes?",
    "The standard set in \"%1\" is missing. Shall a new, empty standard set be made?"};
const MessageText NoInstallation{Choice::FourWay, "Der er ingen installation i \"%1\".",
                                 "There is no installation in \"%1\".",
                                 "In \"%1\" gibt es keine Installation."};
const MessageText NetworkBusy{
    Choice::FourWay,
    "Netværket er optaget. Prøv igen!",
    "The network is busy. Try again!",
    "Das Netzwerk ist belegt. Versuchen Sie es erneut!",
    "网络正忙。请重试！",
};
const MessageText AutoUpdateText{
    Choice::FourWay,
    "Moradel bliver nu automatisk opdateret.",
    "Moradel will now be updated automatically.",
    "Moradel wird jetzt automatisch aktualisiert.",
    "Moradel 现在将自动更新。",
};
const MessageText AutoUpdateCaption{
    Choice::FourWay, "Automatisk Opdatering", "Automatic Update", "Automatische Aktualisierung",
    "自动更新",
};
// The Danish and English texts each span three literals that the compiler joins; German and
// Chinese are empty strings, as in SetMovedCaption. The quoted menu words match the Danish and
// English texts of caption::SkiftRegnskab.
const MessageText SetMovedText{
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
const MessageText SetMovedCaption{
    Choice::FourWay, "Automatisk regnskabsskift", "Automatic change of accounting set", "", "",
};
const MessageText DatabasesUpdating{
    Choice::FourWay,
    "Dine databaser bliver nu opdateret! Klik på OK.",
    "Your databases will be updated! Click on OK.",
    "Ihre Datenbanken werden jetzt aktualisiert! Klicken Sie auf OK.",
    "您的数据库即将更新！请单击 OK。",
};
const MessageText RestartProgram{
    Choice::FourWay,        "Programmet skal genstartes!",
    "Restart the program!", "Das Programm muss neu gestartet werden!",
    "必须重新启动程序！",
};
// All four texts are the same.
const MessageText ProgramTitle{
    Choice::FourWay,     "Kolbrix - Moradel", "Kolbrix - Moradel",
    "Kolbrix - Moradel", "Kolbrix - Moradel",
};
// TwoWay, with a shorter English label than the Danish one.
const MessageText ProductLabel{Choice::TwoWay, "Kolbrix - Moradel", "Kolbrix"};
const MessageText WrongStartCode{
    Choice::FourWay,
    "Forkert kode. Indtastningen er registeret !",
    "Wrong password. The entry has been registered!",
    "Falsches Passwort. Die Eingabe wurde registriert!",
    "密码错误。此次输入已被记录！",
};
// The count 3 is written into each language.
const MessageText TooManyWrongCodes{
    Choice::FourWay,
    "Der er indtastet mindst 3 forkerte koder ! Programmet afsluttes. Kontakt Ternvik eller "
    "indtast den rigtige kode !",
    "At least 3 wrong passwords have been entered! The program will now end. Contact Ternvik "
    "or enter the right password!",
    "Es wurden mindestens 3 falsche Passwörter eingegeben! Das Programm wird beendet. "
    "Kontaktieren Sie Ternvik oder geben Sie das richtige Passwort ein!",
    "已输入至少 3 次错误密码！程序将退出。请联系 Ternvik 或输入正确的密码！",
};
const MessageText ChangeCodeTitle{
    Choice::FourWay, "Skift kodeord", "Change your password", "Passwort ändern", "更改密码",
};
// The old, new and repeat prompts each start with a space in English and German, but not in Danish
// or Chinese.
const MessageText ChangeCodeOldPrompt{
    Choice::FourWay, "Indtast gammel kode", " Enter old password", " Altes Passwort eingeben",
    "输入旧密码",
};
const MessageText ChangeCodeNewPrompt{
    Choice::FourWay, "Indtast ny kode", " Enter new password", " Neues Passwort eingeben",
    "输入新密码",
};
const MessageText ChangeCodeAgainPrompt{
    Choice::FourWay,
    "Indtast ny kode igen",
    " Enter new password again",
    " Neues Passwort erneut eingeben",
    "再次输入新密码",
};
const MessageText ChangeCodeWrongOld{
    Choice::FourWay,       "Forkert kode. Indtastningen er registeret!",
    "Incorrect password!", "Falsches Passwort!",
    "密码错误！",
};
// The message for two new codes that differ.
const MessageText ChangeCodeMismatch{
    Choice::FourWay,
    "De nye koder var forskellige. Kodeskift annulleret!",
    "The new password was different. Password change was canceled!",
    "Die neuen Passwörter waren verschieden. Passwortänderung abgebrochen!",
    "两次输入的新密码不一致。密码更改已取消！",
};
const MessageText CodeChanged{
    Choice::FourWay, "Koden er nu ændret til ny!", "Password changed!", "Passwort geändert!",
    "密码已更改！",
};
const MessageText StartButton{Choice::FourWay, "Start", "Start", "Start", "开始"};
const MessageText ChangeCodeButton{
    Choice::FourWay, "Skift kode", "Change password", "Passwort ändern", "更改密码",
};
const MessageText CodeLabel{Choice::FourWay, "Kode", "Password", "Passwort", "密码"};
const MessageText LastUsedLabel{
    Choice::FourWay, "Anvendt sidste gang", "Last used", "Zuletzt verwendet", "上次使用",
};
const MessageText WrongCodeUsedLabel{
    Choice::FourWay,  "Forkert kode brugt", "Wrong password used", "Falsches Passwort verwendet",
    "使用了错误密码",
};
// Padded with spaces before and after the words in every language.
const MessageText WrongCodeCountLabel{
    Choice::FourWay,
    "   Forkert kode er anvendt    ",
    "   Wrong password has been used    ",
    "   Falsches Passwort wurde verwendet    ",
    "   错误密码已使用    ",
};
// Begins with a space in each language.
const MessageText WrongCodeTimes{Choice::FourWay, " gang(e)", " time(s)", " Mal", " 次"};
const MessageText StockNothingToEdit{
    Choice::FourWay,
    "Der er ikke noget at redigere!",
    "There is nothing to edit!",
    "Es gibt nichts zu bearbeiten!",
    "没有可编辑的内容！",
};
const MessageText StockCancelQuestion{
    Choice::FourWay,
    "Skal de nye oplysninger annulleres?",
    "Should the new information be canceled?",
    "Sollen die neuen Angaben verworfen werden?",
    "是否取消新信息？",
};
const MessageText StockNetPriceEmpty{
    Choice::FourWay,
    "Nettopris må ikke være tom!",
    "The net price must not be empty!",
    "Der Nettopreis darf nicht leer sein!",
    "净价不能为空！",
};
const MessageText StockDescriptionEmpty{
    Choice::FourWay,
    "Varen skal beskrives!",
    "The item must be described!",
    "Der Artikel muss beschrieben werden!",
    "必须填写商品描述！",
};
const MessageText StockSaveQuestion{
    Choice::FourWay,
    "Skal de nye oplysninger gemmes?",
    "Should the new data be saved?",
    "Sollen die neuen Angaben gespeichert werden?",
    "是否保存新数据？",
};
// One message for two causes: an input error, or an item that already exists.
const MessageText StockSaveFailed{
    Choice::FourWay,
    "Fejl i indtastning eller varen eksisterer allerede!",
    "Error in the input or the item already exists!",
    "Eingabefehler oder der Artikel existiert bereits!",
    "输入错误或商品已存在！",
};
const MessageText StockNothingToDelete{
    Choice::FourWay,
    "Der er ikke mere at slette!",
    "There is nothing more to delete!",
    "Es gibt nichts mehr zu löschen!",
    "没有更多可删除的内容！",
};
const MessageText StockDeleteQuestion{
    Choice::FourWay,
    "Skal posten slettes ?",
    "Should the item be deleted?",
    "Soll der Posten gelöscht werden?",
    "是否删除该项？",
};
const MessageText StockSupplierMissing{
    Choice::FourWay,          "Leverandørnavn mangler !", "Supplier name missing!",
    "Lieferantenname fehlt!", "缺少供应商名称！",
};
const MessageText StockDefaultMarkupQuestion{
    Choice::FourWay,
    "Skal den nuværende markup bruges som standard?",
    "Should the current markup be used as the default?",
    "Soll der aktuelle Aufschlag als Standard verwendet werden?",
    "是否将当前加价用作默认值？",
};
const MessageText StockWrongCharacters{
    Choice::FourWay, "Forkert tegnsæt!", "Wrong characters!", "Ungültige Zeichen!", "字符无效！",
};
// The three Bulk questions cover prices, profit and unit for all marked items.
const MessageText StockBulkPriceQuestion{
    Choice::FourWay,
    "Dette opdatérer alle markerede priser. Fortsæt ?",
    "This updates all marked prices. Continue?",
    "Dies aktualisiert alle markierten Preise. Fortfahren?",
    "这将更新所有选中的价格。是否继续？",
};
const MessageText StockBulkMarkupQuestion{
    Choice::FourWay,
    "Dette opdatérer fortjenesten for alle markeringer. Fortsæt ?",
    "This updates the profit of all marked items. Continue?",
    "Dies aktualisiert den Gewinn aller Markierungen. Fortfahren?",
    "这将更新所有选中项的利润。是否继续？",
};
const MessageText StockBulkUnitQuestion{
    Choice::FourWay,
    "Dette opdatérer enheden for alle markeringer. Fortsæt ?",
    "This updates the unit of all marked items. Continue?",
    "Dies aktualisiert die Einheit aller Markierungen. Fortfahren?",
    "这将更新所有选中项的单位。是否继续？",
};
const MessageText StockSearchNeedsEdit{
    Choice::FourWay,
    "Klik på \"Opret ny\" eller \"Rediger\" før du søger!",
    "Click \"Create new\" or \"Edit\" before you search!",
    "Klicken Sie auf \"Neu anlegen\" oder \"Bearbeiten\", bevor Sie suchen!",
    "搜索前请点击 \"新建\" 或 \"编辑\"！",
};
const MessageText StockInsertUnknownQuestion{
    Choice::FourWay,
    "Varenummeret eksisterer ikke. Skal denne vare indsættes ?",
    "The item number does not exist. Should this item be inserted?",
    "Die Artikelnummer existiert nicht. Soll dieser Artikel eingefügt werden?",
    "商品编号不存在。是否插入此商品？",
};
// The rate 100 is written into each language.
const MessageText StockRateNotValid{
    Choice::FourWay,
    "Valutakursen er ikke korrekt! Kursen sættes lig med 100",
    "The exchange rate is not correct! The rate is set to 100",
    "Der Wechselkurs ist nicht korrekt! Der Kurs wird auf 100 gesetzt",
    "汇率不正确！汇率设为 100",
};
// First of six ChooseXToSee entries, four for customer documents and two for supplier documents.
const MessageText ChooseCustomerToSeeInvoices{
    Choice::FourWay,
    "Vælg en kunde for at se fakturaer!",
    "Select a customer to see invoices!",
    "Wählen Sie einen Kunden, um Rechnungen zu sehen!",
    "请选择客户以查看发票！",
};
const MessageText ChooseCustomerToSeeOffers{
    Choice::FourWay,
    "Vælg en kunde for at se tilbud!",
    "Select a customer to see offers!",
    "Wählen Sie einen Kunden, um Angebote zu sehen!",
    "请选择客户以查看报价！",
};
const MessageText ChooseCustomerToSeeCreditNotes{
    Choice::FourWay,
    "Vælg en kunde for at se kreditnotaer!",
    "Select a customer to see credit notes!",
    "Wählen Sie einen Kunden, um Gutschriften zu sehen!",
    "请选择客户以查看贷项通知单！",
};
const MessageText ChooseCustomerToSeeOrders{
    Choice::FourWay,
    "Vælg en kunde for at se ordrer!",
    "Select a customer to see orders!",
    "Wählen Sie einen Kunden, um Aufträge zu sehen!",
    "请选择客户以查看订单！",
};
const MessageText ChooseSupplierToSeePurchaseInvoices{
    Choice::FourWay,
    "Vælg en leverandør for at se købsfakturaer!",
    "Select a supplier to see purchase invoices!",
    "Wählen Sie einen Lieferanten, um Eingangsrechnungen zu sehen!",
    "请选择供应商以查看采购发票！",
};
const MessageText ChooseSupplierToSeePurchaseCreditNotes{
    Choice::FourWay,
    "Vælg en leverandør for at se købskreditnotaer!",
    "Select a supplier to see purchase credit notes!",
    "Wählen Sie einen Lieferanten, um Eingangsgutschriften zu sehen!",
    "请选择供应商以查看采购贷项通知单！",
};
// With MarkUnpaidQuestion, covers both directions of the paid mark.
const MessageText MarkPaidQuestion{
    Choice::FourWay,
    "Skal fakturaen markeres som betalt ?",
    "Should the invoice be marked as paid?",
    "Soll die Rechnung als bezahlt markiert werden?",
    "是否将该发票标记为已付？",
};
const MessageText MarkUnpaidQuestion{
    Choice::FourWay,
    "Skal fakturaen markeres som IKKE betalt ?",
    "Should the invoice be marked as NOT paid?",
    "Soll die Rechnung als NICHT bezahlt markiert werden?",
    "是否将该发票标记为未付？",
};
// Same Danish and English as PayNothing, here with German and Chinese too.
const MessageText NothingToRegister{
    Choice::FourWay,
    "Der er intet at registrere!",
    "There is nothing to register!",
    "Es gibt nichts zu registrieren!",
    "没有可登记的内容！",
};
const MessageText OnlyWhileCreatingOrEditing{
    Choice::FourWay,
    "Funktionen virker kun ved \"Opret Ny\" eller \"Redigér\"!",
    "The function only works with \"New\" or \"Edit\"!",
    "Die Funktion wirkt nur bei \"Neu\" oder \"Bearbeiten\"!",
    "此功能仅在“新建”或“编辑”时可用！",
};
const MessageText UnknownError{
    Choice::FourWay, "Ukendt fejl", "Unknown error", "Unbekannter Fehler", "未知错误",
};
const MessageText SelfRepairText{
    Choice::FourWay,
    "Automatisk fejlretning. Programmet skal startes igen!",
    "Automatic error correction. The program must be restarted!",
    "Automatische Fehlerkorrektur. Das Programm muss neu gestartet werden!",
    "自动纠错。必须重新启动程序！",
};
// SelfRepairCaption and ErrorReportCaption give the same English words in all four languages.
const MessageText SelfRepairCaption{
    Choice::FourWay, "Error control", "Error control", "Error control", "Error control",
};
const MessageText ErrorReportCaption{
    Choice::FourWay, "Error Log", "Error Log", "Error Log", "Error Log",
};
const MessageText ErrorReportSending{
    Choice::FourWay,
    "Et øjeblik, fejlrapporten sendes til support.",
    "One moment, the error report is being sent to support.",
    "Einen Moment, der Fehlerbericht wird an den Support gesendet.",
    "请稍候，错误报告正在发送给技术支持。",
};
const MessageText ErrorReportThanks{
    Choice::FourWay,         "Tak for hjælpen.", "Thank you for your help.",
    "Danke für Ihre Hilfe.", "感谢您的帮助。",
};
const MessageText ErrorReportSavedIn{
    Choice::FourWay,
    "Fejlrapporten er gemt i mappen %1",
    "The error report has been saved in the folder %1",
    "Der Fehlerbericht wurde im Ordner %1 gespeichert",
    "错误报告已保存在文件夹 %1 中",
};
// %1 is the folder; the text promises that the report is offered again at the next start.
const MessageText ErrorReportNotSent{
    Choice::FourWay,
    "Fejlrapporten kunne ikke sendes nu. Den er gemt i mappen %1 og tilbydes igen ved næste "
    "start.",
    "The error report could not be sent now. It has been saved in the folder %1 and will be "
    "offered again at the next start.",
    "Der Fehlerbericht konnte jetzt nicht gesendet werden. Er wurde im Ordner %1 gespeichert "
    "und wird beim nächsten Start erneut angeboten.",
    "错误报告暂时无法发送。它已保存在文件夹 %1 中，下次启动时将再次提供。",
};
// %1 is the log file and %2 the reason.
const MessageText ErrorNotLogged{
    Choice::FourWay,
    "Fejlen kunne ikke gemmes i fejlloggen \"%1\": %2",
    "The error could not be saved in the error log \"%1\": %2",
    "Der Fehler konnte nicht im Fehlerprotokoll \"%1\" gespeichert werden: %2",
    "无法将错误保存到错误日志 \"%1\"：%2",
};
// Opens the Merge entries, TwoWay with Danish and English; %1 is the file and %2 the reason.
const MessageText MergeFileUnreadable{Choice::TwoWay, "Filen %1 kan ikke læses: %2",
                                      "The file %1 cannot be read: %2"};
// %1 is the file and %2 the member name that points outside the document.
const MessageText MergeUnsafeMember{
    Choice::TwoWay,
    "Filen %1 bruges ikke: den indeholder et ugyldigt filnavn (\"%2\"), der peger uden for "
    "dokumentet.",
    "The file %1 is not used: it holds an invalid member name (\"%2\") that points outside the "
    "document."};
// %2 is the limit, in megabytes, of the unpacked size.
const MessageText MergeTooLarge{Choice::TwoWay,
                                "Filen %1 bruges ikke: den fylder mere end %2 MB udpakket.",
                                "The file %1 is not used: it unpacks to more than %2 MB."};
// %2 is the part holding the DOCTYPE or the external entities.
const MessageText MergeXmlDoctype{
    Choice::TwoWay,
    "Filen %1 bruges ikke: delen %2 indeholder en DOCTYPE eller eksterne entiteter.",
    "The file %1 is not used: its part %2 holds a DOCTYPE or external entities."};
// %2 is the part and %3 a detail of the limit it met.
const MessageText MergeXmlTooLarge{
    Choice::TwoWay,
    "Filen %1 bruges ikke: delen %2 er for dybt indlejret eller har for mange elementer (%3).",
    "The file %1 is not used: its part %2 is nested too deeply or has too many elements (%3)."};
// %2 is the part and %3 the XML error.
const MessageText MergeXmlBroken{Choice::TwoWay,
                                 "Filen %1 kan ikke læses: delen %2 er ikke gyldig XML (%3).",
                                 "The file %1 cannot be read: its part %2 is not valid XML (%3)."};
const MessageText MergeFileNotWritten{Choice::TwoWay, "Filen %1 kan ikke skrives: %2",
                                      "The file %1 cannot be written: %2"};
// The four accepted types, .docx, .odt, .xlsx and .ods, are written into both texts.
const MessageText MergeFormatUnknown{
    Choice::TwoWay,
    "Filen %1 kan ikke bruges. Brug et dokument eller regneark af typen .docx, .odt, .xlsx "
    "eller .ods.",
    "The file %1 cannot be used. Use a document or spreadsheet of the type .docx, .odt, .xlsx "
    "or .ods."};
const MessageText MergeMemberMissing{Choice::TwoWay,
                                     "Filen %1 er ikke et gyldigt dokument: %2 mangler.",
                                     "The file %1 is not a valid document: %2 is missing."};
const MessageText MergeTemplateMissing{Choice::TwoWay, "Skabelonen %1 findes ikke.",
                                       "The template %1 does not exist."};
// Import is refused while a chart exists; the trailing space is part of both texts.
const MessageText ChartExistsAlready{
    Choice::TwoWay, "Kontoplan eksisterer allerede. Slet eller nulstil dit regnskab før import! ",
    "The chart of accounts already exists. Delete or reset your accounts before import! "};
const MessageText ChartImportTitleQuestion{
    Choice::TwoWay,
    "Filen ser ikke ud til at have en korrekt kontoplan. Vil du fortsætte alligevel?",
    "The file does not seem to have a correct chart of accounts. Would you like to continue "
    "anyway?"};
const MessageText ChartImportOutsideSetQuestion{
    Choice::TwoWay,
    "Kontoplanen ligger ikke i det regnskab du bruger. Derfor vil autoback up ikke virke. Vil du "
    "fortsætte alligevel?",
    "The chart of accounts is not in the folder you use. Therefore, auto back-up will not work. "
    "Would you like to continue anyway?"};
// The chart import takes *.xlsx, *.ods and *.csv, a different set from the four in
// MergeFormatUnknown.
const MessageText ChartImportFileFormat{Choice::TwoWay,
                                        "Filformatet skal være *.xlsx, *.ods eller *.csv!",
                                        "File format must be *.xlsx, *.ods or *.csv!"};
// %1 is the row and %2 the reason.
const MessageText ChartImportRowRefused{Choice::TwoWay, "Række %1: %2", "Row %1: %2"};
// %1 is the count of refused rows, %2 all rows, %3 the reasons and %4 the rows still to import: 3
// of 40 refused leaves 37. Answering No imports nothing.
const MessageText ChartImportGoOnQuestion{
    Choice::TwoWay,
    "%1 af %2 rækker kan ikke indlæses:\n%3\n\nSkal de øvrige %4 konti indlæses? Vælg Nej for "
    "ikke at indlæse noget.",
    "%1 of %2 rows cannot be imported:\n%3\n\nImport the other %4 accounts? Choose No to import "
    "nothing."};
// %1 is the number of accounts imported.
const MessageText ChartImportDone{Choice::TwoWay, "%1 konti er indlæst.",
                                  "%1 accounts were imported."};
// %1 appears twice: it is both the last row read and the limit stated.
const MessageText ChartImportRowsLeftOut{
    Choice::TwoWay,
    "Arket har flere konti efter række %1; de er ikke indlæst (højst til række %1).",
    "The sheet holds more accounts after row %1; they were not read (row %1 at most)."};
const MessageText ChartImportNothing{
    Choice::TwoWay, "Kontoplanen er ikke indlæst; intet er ændret.",
    "The chart of accounts was not imported; nothing was changed."};
// Row 2 is where the text says accounts are looked for.
const MessageText ChartImportEmpty{Choice::TwoWay, "Filen indeholder ingen konti fra række 2.",
                                   "The file holds no accounts from row 2 on."};
const MessageText LetterNoAddressee{Choice::TwoWay, "Hvem skal brevet sendes til ?",
                                    "Who is the letter to be sent to?"};
const MessageText MissingFieldCaption{Choice::TwoWay, "Mangler felt", "Missing field"};
const MessageText SaveCaption{Choice::TwoWay, "Gem", "Save"};
// With LetterGone, covers a letter or its addressee removed at another workstation.
const MessageText LetterAddresseeGone{
    Choice::TwoWay, "Modtagerens konto findes ikke længere. Vælg en anden modtager.",
    "The addressee's account no longer exists. Choose another addressee."};
const MessageText LetterGone{Choice::TwoWay, "Brevet er slettet på en anden arbejdsplads.",
                             "The letter was deleted on another workstation."};
// %1 is the program name.
const MessageText ProgramNotFound{Choice::TwoWay, "Programmet %1 findes ikke på denne maskine.",
                                  "The program %1 is not installed on this machine."};
const MessageText LetterNoEmail{Choice::TwoWay, "Modtageren har ingen e-mail-adresse i kartoteket.",
                                "The addressee has no e-mail address in the register."};
// %1 is the saved document.
const MessageText MergeOpenFailed{
    Choice::TwoWay, "Dokumentet %1 er gemt, men kunne ikke åbnes med skrivebordets program.",
    "The document %1 was saved but could not be opened with the desktop's program."};
const MessageText StockListNetPrice{Choice::TwoWay, "Nettopris", "Net price"};
const MessageText StockListPurchasePrice{Choice::TwoWay, "Indkøbspris", "Purchase price"};
const MessageText StockListValueQuestion{Choice::TwoWay, "Skal værdien af varer beregnes?",
                                         "Should the value of the items be calculated?"};
const MessageText StockListPriceQuestion{
    Choice::TwoWay, "Vælg indkøbspris eller nettopris . Skal værdien være af indkøbsprisen?",
    "Choose purchase price or net price. Should the value be of the purchase price?"};
const MessageText PrintNoPrinter{
    Choice::TwoWay,
    "Der er ingen printer installeret. Brug \"Gem som PDF\" i stedet.",
    "No printer is installed. Use \"Save as PDF\" instead.",
};
const MessageText PrintFileNotWritten{
    Choice::TwoWay,
    "Filen %1 kunne ikke skrives. Vælg en anden mappe eller et andet navn.",
    "The file %1 could not be written. Choose another folder or name.",
};
const MessageText PrintChooseDocument{
    Choice::TwoWay,
    "Vælg et gemt dokument, før der udskrives.",
    "Choose a saved document before printing.",
};
// Whole numbers from 0 to 99 only, so 100 or 2.5 is refused.
const MessageText PrintNotANumber{
    Choice::TwoWay,
    "Antallet skal være et helt tal fra 0 til 99.",
    "The count must be a whole number from 0 to 99.",
};
// Opens the Import entries, which leave German and Chinese as empty strings; %1 is the field and
// %2 the value.
const MessageText ImportNotWholeNumber{
    Choice::FourWay, "%1: \"%2\" er ikke et helt tal", "%1: \"%2\" is not a whole number", "", "",
};
const MessageText ImportNotNumber{
    Choice::FourWay, "%1: \"%2\" er ikke et tal", "%1: \"%2\" is not a number", "", "",
};
const MessageText ImportNotDate{
    Choice::FourWay, "%1: \"%2\" er ikke en dato", "%1: \"%2\" is not a date", "", "",
};
const MessageText ImportNotTime{
    Choice::FourWay, "%1: \"%2\" er ikke et klokkeslæt", "%1: \"%2\" is not a time of day", "", "",
};
const MessageText ImportFieldMissing{
    Choice::FourWay, "%1 mangler", "%1 is missing", "", "",
};
// %1 is the account found in neither the chart nor the register.
const MessageText ImportUnknownAccount{
    Choice::FourWay,
    "Konto %1 findes hverken i kontoplanen eller i kartoteket",
    "Account %1 is neither in the chart of accounts nor in the register",
    "",
    "",
};
// No marker; the user is told to split the amounts over two lines.
const MessageText ImportBothSides{
    Choice::FourWay,
    "Beløb i både debet og kredit; skriv dem på hver sin linie",
    "Amounts in both debit and credit; write them on lines of their own",
    "",
    "",
};
const MessageText ImportHeadingAccount{
    Choice::FourWay,
    "Konto %1 er en overskrifts- eller sumkonto og kan ikke posteres på",
    "Account %1 is a heading or sum account and cannot be posted to",
    "",
    "",
};
// %1 is the voucher and %2 debit minus credit: 500.00 debit against 450.00 credit gives 50.00, and
// a voucher that does not balance keeps all its lines out.
const MessageText ImportVoucherUnbalanced{
    Choice::FourWay,
    "Bilag \"%1\" balancerer ikke (debet minus kredit er %2); ingen af dets linier er gemt",
    "Voucher \"%1\" does not balance (debit minus credit is %2); none of its lines is stored",
    "",
    "",
};
// No marker; a NUL character marks the line as not text.
const MessageText ImportNulCharacter{
    Choice::FourWay,
    "Linien indeholder et NUL-tegn; den er ikke en tekstlinie",
    "The line holds a NUL character; it is no line of text",
    "",
    "",
};
// Same markers as TextTooLong, with %1 the field.
const MessageText ImportTextTooLong{
    Choice::FourWay,
    "%1: teksten er %2 tegn, men feltet rummer højst %3",
    "%1: the text is %2 characters, but the field holds at most %3",
    "",
    "",
};
// %1 is the Art value of the row.
const MessageText ImportHeaderRow{
    Choice::FourWay,
    "Linien er en kontorække (Art \"%1\"); kontorækker oprettes med kontoplanen og kartoteket",
    "The line is an account row (Art \"%1\"); account rows are made with the chart and the "
    "register",
    "",
    "",
};
const MessageText ImportNameTaken{
    Choice::FourWay,
    "Kontonavnet \"%1\" findes allerede",
    "The account name \"%1\" exists already",
    "",
    "",
};
// %1 is the terms text that matched none of the payment terms; the field label stays Danish in
// both texts.
const MessageText ImportUnknownTerms{
    Choice::FourWay,
    "Betalingsbet.: \"%1\" er ikke en af betalingsbetingelserne",
    "Betalingsbet.: \"%1\" is not one of the payment terms",
    "",
    "",
};
const MessageText ImportAmountTooLarge{
    Choice::FourWay, "%1: \"%2\" er for stort", "%1: \"%2\" is too large", "", "",
};
// %1 is the line number and %2 the reason.
const MessageText ImportLine{
    Choice::FourWay, "Linie %1: %2", "Line %1: %2", "", "",
};
// Like ChartImportGoOnQuestion: %1 refused, %2 all, %3 the reasons and %4 the rest, so 2 of 10
// refused leaves 8.
const MessageText ImportBadRecordsQuestion{
    Choice::FourWay,
    "%1 af %2 poster kan ikke læses:\n%3\n\nSkal de %4 øvrige poster importeres?\n(Nej: intet "
    "importeres.)",
    "%1 of %2 records cannot be read:\n%3\n\nImport the other %4 records?\n(No: nothing is "
    "imported.)",
    "",
    "",
};
// %1 is the number of records read, %2 imported and %3 refused.
const MessageText ImportDone{
    Choice::FourWay,
    "Importen er færdig: %1 poster læst, %2 importeret, %3 afvist.",
    "The import is done: %1 records read, %2 imported, %3 refused.",
    "",
    "",
};
// %1 is the number of unreadable records out of %2.
const MessageText ImportStopped{
    Choice::FourWay,
    "Intet er importeret: %1 af %2 poster kan ikke læses.",
    "Nothing was imported: %1 of %2 records cannot be read.",
    "",
    "",
};
const MessageText ImportNoRecords{
    Choice::FourWay, "Der er ingen poster at importere.", "There are no records to import.", "", "",
};
const MessageText ImportFileUnreadable{
    Choice::FourWay,
    "Filen \"%1\" kan ikke læses: %2",
    "The file \"%1\" cannot be read: %2",
    "",
    "",
};
// %1 is the file, %2 the line count and %3 how it was read.
const MessageText ImportFileLoaded{
    Choice::FourWay, "%1: %2 linier, læst som %3", "%1: %2 lines, read as %3", "", "",
};
// %1 is the text that is not a column number.
const MessageText ImportColumnMapInvalid{
    Choice::FourWay, "\"%1\" er ikke et søjlenummer", "\"%1\" is not a column number", "", "",
};
// %1 is the reason the set cannot be opened.
const MessageText ImportSetUnavailable{
    Choice::FourWay,
    "Regnskabet kan ikke åbnes: %1",
    "The accounting set cannot be opened: %1",
    "",
    "",
};
// %1 is the reason; the text states that nothing was imported.
const MessageText ImportStoreFailed{
    Choice::FourWay,
    "Importen blev afbrudt, og intet er importeret: %1",
    "The import was stopped and nothing was imported: %1",
    "",
    "",
};
// %1 is the reason.
const MessageText AppointmentTablesUnavailable{
    Choice::FourWay,
    "Aftalerne kan ikke åbnes: %1",
    "The appointments cannot be opened: %1",
    "",
    "",
};
// %1 is the time of the slot and %2 the other workstation's text; the question is whether to
// overwrite it.
const MessageText AppointmentChangedElsewhere{
    Choice::FourWay,
    "Aftalen kl. %1 er ændret på en anden arbejdsstation til:\n\"%2\"\nSkal den overskrives med "
    "din tekst?",
    "The appointment at %1 was changed on another workstation to:\n\"%2\"\nOverwrite it with your "
    "text?",
    "",
    "",
};
// %1 is the time text typed.
const MessageText AppointmentStartTimeInvalid{
    Choice::FourWay, "\"%1\" er ikke et gyldigt klokkeslæt", "\"%1\" is not a valid time", "", "",
};
// A remark needs an appointment text in the same slot first.
const MessageText AppointmentNoAppointmentForRemark{
    Choice::FourWay,
    "Skriv først en aftaletekst i tidsfeltet; bemærkningen hører til en aftale.",
    "First write an appointment text in the time slot; the remark belongs to an appointment.",
    "",
    "",
};

} // namespace kolbrix::msg
