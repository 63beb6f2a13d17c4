/*
 * Checks and changes the program's start code, which the initialisation record keeps alongside the
 * right and wrong entry dates and a count of wrong entries. Codes are stored as libsodium argon2
 * password hashes. An empty stored code means none is set. A stored text without the hash prefix
 * is compared as plain text and is hashed on the next right entry. A wrong entry raises the count,
 * and once the count passes kWrongCodeLimit the caller is told to end the program; a right entry
 * resets it to zero.
 */
#include "shell/start/StartCode.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "store/Connection.h"
#include "store/Initialisation.h"

#include <sodium.h>

#include <cmath>
#include <stdexcept>

namespace kolbrix::start
{

namespace
{

const QString kCode = QStringLiteral("Kode");
const QString kWrongCount = QStringLiteral("AntalForkerteKoder");
const QString kRightDate = QStringLiteral("SidsteRigtigeKodeDato");
const QString kWrongDate = QStringLiteral("SidsteForkerteKodeDato");

// Uses libsodium's interactive limits. The result is a NUL-terminated ASCII string, so Latin-1
// keeps it exactly; a failure throws instead of storing anything.
QString hashOf(const QString& code)
{
    const QByteArray utf8 = code.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("not enough memory to hash the start code");
    return QString::fromLatin1(out);
}

} // namespace

QString codeDateText(const QDateTime& when, const QLocale& locale)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
           when.time().toString(QStringLiteral("HH:mm:ss"));
}

bool isHashedCode(const QString& stored)
{
    // Strings from crypto_pwhash_str begin with "$argon2"; any other stored text counts as a plain
    // code.
    return stored.startsWith(QLatin1String("$argon2"));
}

StartCode::StartCode(store::Initialisation& ini, Language lang, Clock clock)
    : ini_(ini), lang_(lang), clock_(std::move(clock))
{
    // Hashing and verifying need a successful sodium_init(); a repeated call returns 1, which
    // passes this check.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

LastUse StartCode::lastUse() const
{
    LastUse u;
    u.lastRightDate = ini_.value(kRightDate).toString();
    u.lastWrongDate = ini_.value(kWrongDate).toString();
    // The count is stored as a number: 2.0 gives 2, and a missing value gives 0.
    u.wrongCount = static_cast<int>(std::lround(ini_.value(kWrongCount).toDouble()));
    return u;
}

QString StartCode::storedCode() const
{
    return ini_.value(kCode).toString();
}

QString StartCode::codeToStore(const QString& code)
{
    // An empty text rather than NULL, as the settings record is made.
    return code.isEmpty() ? QStringLiteral("") : hashOf(code);
}

bool StartCode::matches(const QString& entry) const
{
    const QString stored = storedCode();
    // With no code set, only an empty entry matches.
    if (stored.isEmpty())
        return entry.isEmpty();
    if (!isHashedCode(stored))
        return entry == stored;
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = entry.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

void StartCode::recordRight()
{
    store::Transaction tx(ini_.connection());
    ini_.setValue(kRightDate, codeDateText(clock_()));
    ini_.setValue(kWrongCount, 0.0);
    tx.commit();
}

bool StartCode::recordWrong()
{
    store::Transaction tx(ini_.connection());
    // The count includes this entry. When the stored count already equals kWrongCodeLimit, this
    // entry returns true and ends the program.
    const int count = lastUse().wrongCount + 1;
    ini_.setValue(kWrongDate, codeDateText(clock_()));
    ini_.setValue(kWrongCount, static_cast<double>(count));
    tx.commit();
    return count > kWrongCodeLimit;
}

CheckResult StartCode::check(const QString& entry, Prompter& prompter)
{
    const QString caption = tr(msg::ProgramTitle, lang_);
    // The wrong entry is recorded before any message is shown.
    if (!matches(entry)) {
        if (recordWrong()) {
            prompter.error(caption, tr(msg::TooManyWrongCodes, lang_));
            return {CheckResult::Outcome::EndProgram, false};
        }
        prompter.ask(caption, tr(msg::WrongStartCode, lang_), MessageIcon::Warning,
                     Buttons::Cancel);
        return {CheckResult::Outcome::Warned, false};
    }

    // A code from before hashing, or a hash made with weaker limits, is replaced now that
    // the code itself is at hand. Hashing is slow, so it happens outside the transaction.
    const QString stored = storedCode();
    const QByteArray hash = stored.toLatin1();
    const bool replace =
        !stored.isEmpty() &&
        (!isHashedCode(stored) ||
         crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0);
    // Hashing is slow, so it is done before the transaction opens; replacement stays empty when
    // nothing is replaced.
    const QString replacement = replace ? codeToStore(entry) : QString();
    {
        store::Transaction tx(ini_.connection());
        if (replace)
            ini_.setValue(kCode, replacement);
        recordRight();
        tx.commit();
    }
    // Accepted also carries the record's netto flag.
    return {CheckResult::Outcome::Accepted, ini_.netto()};
}

ChangeResult StartCode::change(Prompter& prompter)
{
    const QString title = tr(msg::ChangeCodeTitle, lang_);
    auto ask = [&](const MessageText& prompt) -> QString {
        return prompter.secretInput(title, tr(prompt, lang_)).value_or(QString());
    };
    // A new installation has no code: the first one is set without an old one.
    const bool hasCode = !storedCode().isEmpty();
    QString oldCode;
    if (hasCode) {
        oldCode = ask(msg::ChangeCodeOldPrompt);
        if (oldCode.isEmpty())
            return ChangeResult::Cancelled;
    }
    const QString newCode = ask(msg::ChangeCodeNewPrompt);
    if (newCode.isEmpty())
        return ChangeResult::Cancelled;
    const QString again = ask(msg::ChangeCodeAgainPrompt);
    if (again.isEmpty())
        return ChangeResult::Cancelled;

    // The old code is checked only after all three answers are in. Only a wrong old code raises
    // the wrong count.
    if (hasCode && !matches(oldCode)) {
        if (recordWrong()) {
            prompter.error(tr(msg::ProgramTitle, lang_), tr(msg::TooManyWrongCodes, lang_));
            return ChangeResult::EndProgram;
        }
        prompter.warning(title, tr(msg::ChangeCodeWrongOld, lang_));
        return ChangeResult::WrongOld;
    }
    // A mismatch between the two new entries is not counted as a wrong code.
    if (newCode != again) {
        prompter.warning(title, tr(msg::ChangeCodeMismatch, lang_));
        return ChangeResult::Mismatch;
    }
    const QString hash = codeToStore(newCode);
    {
        store::Transaction tx(ini_.connection());
        ini_.setValue(kCode, hash);
        recordRight();
        tx.commit();
    }
    prompter.information(title, tr(msg::CodeChanged, lang_));
    return ChangeResult::Changed;
}

void StartCode::setCode(const QString& code)
{
    // Writes the code alone, with no transaction and no counter change; an empty code is stored as
    // empty text, which means none is set.
    ini_.setValue(kCode, codeToStore(code));
}

} // namespace kolbrix::start
