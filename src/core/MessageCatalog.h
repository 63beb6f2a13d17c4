#pragma once

#include "core/Messages.h"

// Every user message of the system, with its Danish, English, German and Chinese texts.
// An empty German or Chinese text shows the English one (see tr()). The texts live in
// MessageCatalog.cpp, so changing one rebuilds that file alone.
namespace kolbrix::msg
{

// Language switch
extern const MessageText LanguageSwitchQuestion;

// Reading typed numbers. These warnings belong to the number format or to the amount field,
// not to the language, so each shows one text in every language.
extern const MessageText TooManyCommasDK;
extern const MessageText TooManyPointsUS;
extern const MessageText TooManyCommasNO;
extern const MessageText MinusNotValid;

// %1 the typed text, %2 how the US format reads it.
extern const MessageText DecimalCommaInUsFormat;
// %1 the largest amount a table can hold.
extern const MessageText AmountTooLarge;

// Typed dates. %1 the typed text, %2 the form to type.
extern const MessageText DateImpossible;

// The start window's code entry while no code is set.
extern const MessageText NoCodeYetHint;

// Main window: show and end
extern const MessageText CompanyProfileMissing;
extern const MessageText DebtorAccountRepaired;
extern const MessageText CreditorAccountRepaired;
extern const MessageText ChartMissing;
extern const MessageText QuitQuestion;
extern const MessageText QuitCaption;
extern const MessageText BackupFailed;
// %1 the backup folder.
extern const MessageText BackupMadeIn;
extern const MessageText BackupActive;
extern const MessageText NotAvailableYet;

// Chart of accounts: the grid's cell edits, deleting accounts, the toolbar's questions
extern const MessageText StartWithAccountNumber;
extern const MessageText AccountNumberInvalid;
// %1 the account number.
extern const MessageText AccountNumberTaken;
// %1 the account name.
extern const MessageText AccountNameTakenChart;
// %1 the account name.
extern const MessageText AccountNameTakenRegister;
extern const MessageText AccountNameTooLong;
extern const MessageText KindCodeInvalid;
extern const MessageText VatCodeInvalid;
extern const MessageText AccountHasPostings;
extern const MessageText DeleteAccountQuestion;
extern const MessageText DeleteAccountConfirm;
extern const MessageText GridDeleteQuestion;
extern const MessageText SaveNewDataQuestion;
extern const MessageText CancelEditQuestion;
extern const MessageText CancelNewQuestion;
extern const MessageText CaseDeleteQuestion;
extern const MessageText SystemCaseNotDeletable;
extern const MessageText ChartFileNotOpened;
// The settings file of "Fjern alle 0-konti" could not be written; %1 is the file.
extern const MessageText ZeroAccountsFileNotWritten;

// Cash journal: entering and saving a line
extern const MessageText CashEnterAmount;
extern const MessageText CashSelectToAccount;
extern const MessageText CashSelectFromAccount;
extern const MessageText CashApplyVoucherNumber;
extern const MessageText CashVoucherInUse;
extern const MessageText CashVoucherThousandInUse;
extern const MessageText CashSelectHolding;
extern const MessageText CashIncomeFromHolding;
extern const MessageText CashExpenseToHolding;
extern const MessageText CashChooseKind;
extern const MessageText CashAccountNumberMissing;
extern const MessageText CashInfoTextQuestion;
extern const MessageText CashSaveQuestion;
extern const MessageText CashCancelQuestion;
extern const MessageText CashDeleteQuestion;
extern const MessageText CashVoucherWrongCharacters;
extern const MessageText CashAmountInvalid;
extern const MessageText CashAutoToCustomer;
extern const MessageText CashAutoFromSupplier;
extern const MessageText CashRefundToCustomerInfo;
extern const MessageText CashRefundFromSupplierInfo;
extern const MessageText CashSortNotNow;
extern const MessageText CashStandardPeriodQuestion;
// A settings file of the journal could not be written; %1 is the file.
extern const MessageText CashSettingNotWritten;

// Cash journal: posting
extern const MessageText CashPostMissingData;
extern const MessageText CashSelectLine;
extern const MessageText CashPostOneQuestion;
extern const MessageText CashPostManyQuestion;
extern const MessageText CashVatOnlyOneQuestion;
extern const MessageText CashVatOnlyManyQuestion;
// A line could not be posted; %1 the voucher number, %2 the store's words, %3 how many lines
// were posted before it.
extern const MessageText CashPostFailed;
// Lines that another run posted or changed after this run read them; %1 how many.
extern const MessageText CashPostSkipped;
// A posting account a line needs; %1 its role (one of the three texts below).
extern const MessageText CashPostAccountUnset;
// %1 the role, %2 the account number.
extern const MessageText CashPostAccountNotInChart;
extern const MessageText CashRoleSalesVat;
extern const MessageText CashRolePurchaseVat;
extern const MessageText CashRoleHolding;
// The holding side of a line names an account that is none of the three; %1 the account.
extern const MessageText CashPostNotAHolding;
// A chart account's own VAT rate outside 0-100; %1 the account number, %2 its name, %3 the
// rate as stored.
extern const MessageText CashAccountRateOutOfRange;

// VAT rates
extern const MessageText VatNotSafeEdit;
extern const MessageText VatNotSafeSave;
extern const MessageText VatNoSalesRate;
extern const MessageText VatNoPurchaseRate;
extern const MessageText VatSaveQuestion;
extern const MessageText VatCancelQuestion;
// %1 the text typed into a rate field.
extern const MessageText VatRateNotANumber;
extern const MessageText VatRateOutOfRange;

// Posting accounts of the system
extern const MessageText DebtorAccountInvalid;
extern const MessageText CreditorAccountInvalid;
extern const MessageText PostingAccountsSaved;
extern const MessageText PostingAccountsSavedCaption;
// %1 the settings file that could not be written.
extern const MessageText PostingAccountsFileNotWritten;
// %1 account number, %2 account name.
extern const MessageText PostingAccountNotPostable;
// %1 account number.
extern const MessageText PostingAccountUnknown;

// Invoice calculation: line amounts, totals, price adjustment, quantity discounts
extern const MessageText InvoiceEntryInvalid;
extern const MessageText InvoiceTotalsEntryInvalid;
extern const MessageText InvoicePriceAdjustQuestion;
extern const MessageText InvoiceFixedDiscountQuestion;
extern const MessageText InvoiceQuantityNotReached;

// Invoicing: document numbers
extern const MessageText DocumentNumberInUse;
extern const MessageText DocumentNumberThousandInUse;
// %1 the counter file.
extern const MessageText CounterFileNotWritten;

// Invoicing: saving and deleting documents
extern const MessageText DocumentPostedNotDeletable;
extern const MessageText DocumentPostedMeanwhile;
extern const MessageText DocumentAccountGone;
extern const MessageText DocumentNumberTaken;

// Invoicing: the invoice window's checks
extern const MessageText ChooseCustomerBeforeInvoice;
extern const MessageText ChooseCustomerBeforeOffer;
extern const MessageText ChooseSupplierBeforePurchaseInvoice;
extern const MessageText ChooseSupplierBeforePurchaseCredit;
extern const MessageText LineAccountNotNumber;
extern const MessageText LineAccountNotInChartShow;
// The lines of the file that shows the unknown account.
extern const MessageText LineAccountNotInChart;
extern const MessageText LineAccountExamine;
extern const MessageText DocumentNetMissing;
extern const MessageText DocumentNetZeroQuestion;
// %1 the line number, %2 the column's caption, %3 the text.
extern const MessageText LineNumberUnreadable;
// %1 the line number, %2 the column's caption, %3 the text.
extern const MessageText LinePercentOutOfRange;
// %1 the line number, %2 the column's caption, %3 the text.
extern const MessageText LineNegativePrice;
// %1 the fee's caption, %2 the text.
extern const MessageText DocumentFeeNegative;
// %1 the account number, %2 the line number.
extern const MessageText LineAccountNotPostable;
// %1 the account number, %2 the line number.
extern const MessageText LineAccountMissing;
extern const MessageText DocumentDueBeforeDate;
// %1 the document number.
extern const MessageText DocumentNumberTooLongForGiro;
extern const MessageText CreditorNumberEightDigits;
// %1 the document's title and number.
extern const MessageText PrintNoCreditorNumber;
extern const MessageText CvrNumberEightDigits;
// %1 what is missing, comma-separated.
extern const MessageText PrintProfileIncomplete;
// %1 what is missing, comma-separated.
extern const MessageText PrintAsDraftQuestion;
extern const MessageText StockPriceNegative;
extern const MessageText StockTierOutOfRange;
extern const MessageText DocumentTotalNegative;
extern const MessageText DocumentPostedNotEditable;
// %1 the file that could not be written.
extern const MessageText LineAccountFileNotWritten;

// Invoicing: posting, payment and conversions
extern const MessageText PostNothing;
extern const MessageText PostChooseUnposted;
extern const MessageText PostConvertOfferFirst;
extern const MessageText PostConvertOrderFirst;
extern const MessageText PostDocumentQuestion;
// %1 the account number, %2 what the account is for.
extern const MessageText PostAccountMissing;
extern const MessageText PostRoleDefault;
extern const MessageText PostRoleVat;
extern const MessageText PostRoleFee;
extern const MessageText PostRoleSurcharge;
extern const MessageText PostRoleCollective;
// %1 the amount text, %2 the line number.
extern const MessageText PostLineAmountUnreadable;
// %1 the quantity text, %2 the line number.
extern const MessageText StockQuantityUnreadable;
// %1 why.
extern const MessageText PostFailed;
extern const MessageText PayNothing;
extern const MessageText PayInvoicesOnly;
extern const MessageText PayAlreadyPaid;
extern const MessageText PayPostFirstQuestion;
extern const MessageText PayPostedContinues;
extern const MessageText PayMarkQuestion;
extern const MessageText PayTransferredAs;
extern const MessageText PayPostedAs;
extern const MessageText PayPostCashQuestion;
// %1 why.
extern const MessageText PayFailed;
extern const MessageText PayChangedMeanwhile;
extern const MessageText InvoiceSalesItem;
extern const MessageText CreditNoteItem;
extern const MessageText PurchaseInvoiceItem;
extern const MessageText PurchaseCreditNoteItem;
extern const MessageText ConvertChooseOfferForInvoice;
extern const MessageText ConvertChooseOrderForInvoice;
extern const MessageText ConvertChooseOfferForOrder;
extern const MessageText ConvertToInvoiceCaption;
extern const MessageText ConvertToOrderCaption;
extern const MessageText ConvertKeepOffer;
extern const MessageText ConvertKeepOrder;
extern const MessageText ConvertDateToday;
extern const MessageText ConvertAddChanges;
extern const MessageText ConvertSourceChanged;

// General ledger: the period computation
extern const MessageText ChartErrors;
// %1 account number, %2 account name, %3 the column ("Kontonummer", "Formel", "Saldokode").
extern const MessageText ChartErrorAccount;
extern const MessageText CalculatingAccounts;
extern const MessageText CalculatingSumAccounts;
extern const MessageText CalculatingBalance;
// Direct editing of the posting journal.
extern const MessageText JournalEditSeriousOnly;
extern const MessageText JournalEditBackupReminder;
extern const MessageText JournalEditBackupTaken;
// %1 the store's words.
extern const MessageText JournalEditBackupFailed;
// %1 the backup folder.
extern const MessageText JournalEditBackupMade;
extern const MessageText JournalEditRowChanged;
// %1 the typed text, %2 the column.
extern const MessageText JournalEditCellUnreadable;
extern const MessageText JournalEditDeleteQuestion;
// The standard period of the account overview.
extern const MessageText StandardPeriodQuestion;
// %1 the file that could not be written.
extern const MessageText StandardPeriodNotWritten;

// Accounting sets: making and switching
extern const MessageText NewSetTitle;
extern const MessageText NewSetPrompt;
extern const MessageText WrongEncoding;
extern const MessageText InformationCaption;
extern const MessageText InvalidFileName;
extern const MessageText WindowsInformation;
extern const MessageText SetExists;
// %1 is the name of the set.
extern const MessageText SetCreated;

// Start window: the updater of older data folders
extern const MessageText MigratorButton;

// Accounting sets: choosing a period, getting a backup, the set information
extern const MessageText ChooseOtherSet;
extern const MessageText GetBackup;
extern const MessageText LoadSetCaption;
extern const MessageText SetInfoCaption;
extern const MessageText SetInfoLabel;

// Accounting sets: backups, restore, the year-end reset, deleting sets and periods, and the
// two small programs that switch periods and move the settings table.
extern const MessageText NamedBackupPrompt;
extern const MessageText NamedBackupTitle;
// %1 is the name of the backup.
extern const MessageText NamedBackupCreated;
// %1 the folder or file, %2 its size ("12,3 MB").
extern const MessageText BackupDone;
// %1 the backup folder, %2 the store's words.
extern const MessageText BackupNotMade;
// %1 the folder of the backup, %2 what the check said.
extern const MessageText BackupDamaged;
// %1 the active set's folder, %2 the backup's folder.
extern const MessageText RestoreOverQuestion;
extern const MessageText RestoreCaption;
// %1 the folder the replaced set was saved in.
extern const MessageText RestoreDone;
extern const MessageText RestoreIsActiveSet;
// %1 the folder.
extern const MessageText TargetNotOwnBackup;
// %1 the backup's folder, %2 what does not belong there.
extern const MessageText BackupForeignContent;
// %1 the backup's folder, %2 the table and column.
extern const MessageText BackupColumnMissing;
// %1 the archive, %2 what is wrong with it.
extern const MessageText BackupArchiveRefused;
// %1 the name, %2 the folders it matches.
extern const MessageText SetNameAmbiguous;
// %1 the set's folder.
extern const MessageText SetLockedByTool;
// %1 the set's folder.
extern const MessageText SetOpenElsewhere;
extern const MessageText RemovableBackupCaption;
extern const MessageText RemovableBackupChoose;
// %1 the target folder, %2 the date of the last copy there.
extern const MessageText OffsiteBackupOld;
// %1 the target folder.
extern const MessageText OffsiteBackupNever;
extern const MessageText OffsiteBackupMenu;
// %1 the target folder, %2 the store's words.
extern const MessageText OffsiteBackupFailed;
extern const MessageText OffsiteBackupChoose;

// The year-end reset.
extern const MessageText ResetBothChosen;
extern const MessageText ResetBothChosenCaption;
extern const MessageText ResetNoneChosen;
extern const MessageText ResetNoneChosenCaption;
extern const MessageText ResetQuestion;
extern const MessageText ResetQuestionCaption;
extern const MessageText ResetAllDone;
extern const MessageText ResetAllCaption;
extern const MessageText ResetPartlyDone;
extern const MessageText ResetPartlyCaption;
// %1 the store's words.
extern const MessageText ResetFailed;
// %1 the backup folder, %2 the store's words.
extern const MessageText ResetBackupFailed;
// %1 the difference, debit minus credit.
extern const MessageText CarryUnbalanced;
// %1 the account number.
extern const MessageText CarryEquityNotStatus;
// %1 the accounts with their balances, one a line.
extern const MessageText CarryStrayBalances;
// %1 the number of lines.
extern const MessageText CarryCashLinesOpen;
extern const MessageText CarryNeedsChart;

// %1 the table and field, %2 the length of the text, %3 the width of the field.
extern const MessageText TextTooLong;

extern const MessageText LayoutRowGone;
// %1 the store's words.
extern const MessageText SettingsUnread;

// %1 the account number.
extern const MessageText PostingTotalsAccount;

// Deleting sets and periods.
extern const MessageText SystemSetDelete;
extern const MessageText SystemSetDeleteCaption;
extern const MessageText DeleteActiveSet;
extern const MessageText DeleteActiveSetCaption;
extern const MessageText DeleteSetQuestion;
extern const MessageText DeleteSetCaption;
// %1 the name.
extern const MessageText SetDeleted;
// %1 the name.
extern const MessageText UnknownSet;

// The set-switch tool and the updater.
extern const MessageText SwitcherNoChoice;
extern const MessageText SwitcherNoChoiceCaption;
extern const MessageText SwitcherAlreadyChosen;
extern const MessageText SwitcherAlreadyChosenCaption;
extern const MessageText SwitcherNotOlderLayout;
// %1 the folder, %2 the new name.
extern const MessageText SwitcherRenameFailed;
// %1 the period's name.
extern const MessageText SwitcherPeriodMissing;
extern const MessageText MigratorWorking;
// %1 the file, %2 the folder it stays in.
extern const MessageText MigratorCopyFailed;

// Register accounts: the register pages' save, cancel, delete and defaults
extern const MessageText SelectCustomerOrSupplier;
extern const MessageText CompanyNameMissing;
extern const MessageText AccountNameMissing;
// The help dialogs of the name checks: the caption says what was found, the text explains.
extern const MessageText CompanyNameExistsCaption;
extern const MessageText CompanyNameExistsText;
extern const MessageText AccountNameExistsRegisterCaption;
extern const MessageText AccountNameExistsChartCaption;
extern const MessageText AccountNamesMustDiffer;
// The typed account number of a new account: whole numbers in the range of its kind.
extern const MessageText RegisterNumberInvalid;
// %1 the account number.
extern const MessageText RegisterNumberTaken;
extern const MessageText RegisterSaveQuestion;
extern const MessageText RegisterCancelQuestion;
extern const MessageText NothingToEdit;
extern const MessageText NothingToDelete;
extern const MessageText RegisterAccountPosted;
extern const MessageText DeleteInvoicesQuestion;
extern const MessageText DeletePermanently;
extern const MessageText UseAsDefaultQuestion;
extern const MessageText ClickNewOrEditFirst;
extern const MessageText CopyCompanyNameQuestion;
extern const MessageText TermsFromListOnly;

// Due dates, overdue invoices
extern const MessageText FillInDays;

// Company profile: save, cancel, delete, creditor number, opening amount
extern const MessageText ProfileSaveEditQuestion;
extern const MessageText ProfileSaveNewQuestion;
extern const MessageText ProfileCancelEditQuestion;
extern const MessageText ProfileCancelNewQuestion;
extern const MessageText ProfileDeleteQuestion;
extern const MessageText ProfileDeleteConfirm;
extern const MessageText ProfileDeleteConfirmCaption;
extern const MessageText OnlyNumbersHere;
extern const MessageText UseZeroForNoCreditor;
extern const MessageText ChooseAccountName;
extern const MessageText EnterAnAmount;
extern const MessageText AmountFormat;
extern const MessageText TransferAmountQuestion;
extern const MessageText AmountTransferred;

// Phone book
extern const MessageText PhoneNoName;
extern const MessageText PhoneSaveEditQuestion;
// Saving a phone-book, profile or register row that another workstation deleted.
extern const MessageText RowDeletedElsewhere;
extern const MessageText ProfileCreatedElsewhere;
// %1 the highest invoice number already given.
extern const MessageText InvoiceNumberInUse;
// %1 the account name.
extern const MessageText RegisterAccountWithoutNumber;
extern const MessageText PhoneCancelEditQuestion;
extern const MessageText PhoneDeleteQuestion;

// Data store: data folder, network busy flag, upgrades
// %1 is a path unless said otherwise.
extern const MessageText NotADatabase;
extern const MessageText CannotOpenDatabase;
extern const MessageText FolderNotWritable;
extern const MessageText CannotCreateFolder;
extern const MessageText DatabaseError;
extern const MessageText NotASet;
extern const MessageText DiskFull;
extern const MessageText SetBusy;
extern const MessageText SetReadOnly;
extern const MessageText DatabaseDamaged;
extern const MessageText TableMissing;
extern const MessageText MakeMissingTables;
extern const MessageText ColumnMissing;
extern const MessageText StandardSetDamaged;
extern const MessageText StandardSetMissing;
extern const MessageText MakeStandardSet;
extern const MessageText NoInstallation;
extern const MessageText NetworkBusy;
extern const MessageText AutoUpdateText;
extern const MessageText AutoUpdateCaption;
// Names the menu entry, so German and Chinese wait for those menus' captions.
extern const MessageText SetMovedText;
extern const MessageText SetMovedCaption;
extern const MessageText DatabasesUpdating;
extern const MessageText RestartProgram;

// Start code: the start window, "Skift kode" and the start window's own captions.
// These messages are captioned with the program's title, and the messages of "Skift kode"
// with the title of its input boxes.
extern const MessageText ProgramTitle;
// Only English drops the second half of the product name.
extern const MessageText ProductLabel;
extern const MessageText WrongStartCode;
extern const MessageText TooManyWrongCodes;
extern const MessageText ChangeCodeTitle;
extern const MessageText ChangeCodeOldPrompt;
extern const MessageText ChangeCodeNewPrompt;
extern const MessageText ChangeCodeAgainPrompt;
extern const MessageText ChangeCodeWrongOld;
extern const MessageText ChangeCodeMismatch;
extern const MessageText CodeChanged;
// Captions of the start window.
extern const MessageText StartButton;
extern const MessageText ChangeCodeButton;
extern const MessageText CodeLabel;
extern const MessageText LastUsedLabel;
extern const MessageText WrongCodeUsedLabel;
extern const MessageText WrongCodeCountLabel;
extern const MessageText WrongCodeTimes;

// Stock items: the stock window's checks, questions and bulk updates, and the item search
extern const MessageText StockNothingToEdit;
extern const MessageText StockCancelQuestion;
extern const MessageText StockNetPriceEmpty;
extern const MessageText StockDescriptionEmpty;
extern const MessageText StockSaveQuestion;
extern const MessageText StockSaveFailed;
extern const MessageText StockNothingToDelete;
extern const MessageText StockDeleteQuestion;
extern const MessageText StockSupplierMissing;
extern const MessageText StockDefaultMarkupQuestion;
extern const MessageText StockWrongCharacters;
extern const MessageText StockBulkPriceQuestion;
extern const MessageText StockBulkMarkupQuestion;
extern const MessageText StockBulkUnitQuestion;
extern const MessageText StockSearchNeedsEdit;
extern const MessageText StockInsertUnknownQuestion;
extern const MessageText StockRateNotValid;

// Invoice window: the kind list, the paid mark, the layout rows
extern const MessageText ChooseCustomerToSeeInvoices;
extern const MessageText ChooseCustomerToSeeOffers;
extern const MessageText ChooseCustomerToSeeCreditNotes;
extern const MessageText ChooseCustomerToSeeOrders;
extern const MessageText ChooseSupplierToSeePurchaseInvoices;
extern const MessageText ChooseSupplierToSeePurchaseCreditNotes;
extern const MessageText MarkPaidQuestion;
extern const MessageText MarkUnpaidQuestion;
extern const MessageText NothingToRegister;
extern const MessageText OnlyWhileCreatingOrEditing;

// Error log and error report
extern const MessageText UnknownError;
extern const MessageText SelfRepairText;
// The caption is the same in every language.
extern const MessageText SelfRepairCaption;
extern const MessageText ErrorReportCaption;
extern const MessageText ErrorReportSending;
extern const MessageText ErrorReportThanks;
// %1 is the report folder.
extern const MessageText ErrorReportSavedIn;
// %1 is the report folder.
extern const MessageText ErrorReportNotSent;
// Written on stderr when the error log cannot take the error. %1 is the folder, %2 the error.
extern const MessageText ErrorNotLogged;

// Office merge, letters, reminder note, chart import and spreadsheet exports.
// %1 the file, %2 why.
extern const MessageText MergeFileUnreadable;
// %1 the file, %2 the member name.
extern const MessageText MergeUnsafeMember;
// %1 the file, %2 the limit in MB.
extern const MessageText MergeTooLarge;
// %1 the file, %2 the part.
extern const MessageText MergeXmlDoctype;
// %1 the file, %2 the part, %3 the limit passed.
extern const MessageText MergeXmlTooLarge;
// %1 the file, %2 the part, %3 the parser's reason.
extern const MessageText MergeXmlBroken;
// %1 the file, %2 why.
extern const MessageText MergeFileNotWritten;
// %1 the file.
extern const MessageText MergeFormatUnknown;
// %1 the file, %2 the missing part.
extern const MessageText MergeMemberMissing;

// %1 the template's path.
extern const MessageText MergeTemplateMissing;

extern const MessageText ChartExistsAlready;
extern const MessageText ChartImportTitleQuestion;
extern const MessageText ChartImportOutsideSetQuestion;
extern const MessageText ChartImportFileFormat;
// %1 the row number of the sheet, %2 why it was refused.
extern const MessageText ChartImportRowRefused;
// %1 refused rows, %2 rows in all, %3 the refused rows one per line, %4 the rows that can go in.
extern const MessageText ChartImportGoOnQuestion;
// %1 accounts made.
extern const MessageText ChartImportDone;
// %1 the last sheet row read.
extern const MessageText ChartImportRowsLeftOut;
extern const MessageText ChartImportNothing;
extern const MessageText ChartImportEmpty;

extern const MessageText LetterNoAddressee;
extern const MessageText MissingFieldCaption;
extern const MessageText SaveCaption;
extern const MessageText LetterAddresseeGone;
extern const MessageText LetterGone;
// %1 the program that was not found.
extern const MessageText ProgramNotFound;
extern const MessageText LetterNoEmail;
// %1 the file.
extern const MessageText MergeOpenFailed;

extern const MessageText StockListNetPrice;
extern const MessageText StockListPurchasePrice;
extern const MessageText StockListValueQuestion;
extern const MessageText StockListPriceQuestion;
// Printing documents and lists.
extern const MessageText PrintNoPrinter;
// %1 is the file.
extern const MessageText PrintFileNotWritten;
extern const MessageText PrintChooseDocument;
extern const MessageText PrintNotANumber;

// Import tool (dataferry): reading records, the refusals and the stop-or-go-on choice
// %1 the target field, %2 the text of the record.
extern const MessageText ImportNotWholeNumber;
// %1 the target field, %2 the text.
extern const MessageText ImportNotNumber;
// %1 the target field, %2 the text.
extern const MessageText ImportNotDate;
// %1 the target field, %2 the text.
extern const MessageText ImportNotTime;
// %1 the target field.
extern const MessageText ImportFieldMissing;
// %1 the account number.
extern const MessageText ImportUnknownAccount;
extern const MessageText ImportBothSides;
// %1 the account number.
extern const MessageText ImportHeadingAccount;
// %1 the voucher, %2 debit minus credit of its rows.
extern const MessageText ImportVoucherUnbalanced;
extern const MessageText ImportNulCharacter;
// %1 the field, %2 the length of the text, %3 the width of the field.
extern const MessageText ImportTextTooLong;
// %1 the row kind.
extern const MessageText ImportHeaderRow;
// %1 the account name.
extern const MessageText ImportNameTaken;
// %1 the text.
extern const MessageText ImportUnknownTerms;
// %1 the target field, %2 the text.
extern const MessageText ImportAmountTooLarge;
// %1 the line number, %2 why it was refused.
extern const MessageText ImportLine;
// %1 refused, %2 read, %3 the refused lines, %4 the records that can be imported.
extern const MessageText ImportBadRecordsQuestion;
// %1 read, %2 imported, %3 refused.
extern const MessageText ImportDone;
// %1 refused, %2 read.
extern const MessageText ImportStopped;
extern const MessageText ImportNoRecords;
// %1 the file, %2 why.
extern const MessageText ImportFileUnreadable;
// %1 the file, %2 its lines, %3 the encoding.
extern const MessageText ImportFileLoaded;
// %1 the text of a column box or the start line.
extern const MessageText ImportColumnMapInvalid;
// %1 why.
extern const MessageText ImportSetUnavailable;
// %1 the store's words.
extern const MessageText ImportStoreFailed;

// Appointments tool (meetingbook)
// %1 why.
extern const MessageText AppointmentTablesUnavailable;
// %1 the slot's time, %2 the text stored there now.
extern const MessageText AppointmentChangedElsewhere;
// %1 the text of the time box.
extern const MessageText AppointmentStartTimeInvalid;
extern const MessageText AppointmentNoAppointmentForRemark;

} // namespace kolbrix::msg
