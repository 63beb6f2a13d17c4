#pragma once

#include "core/Language.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>

namespace kolbrix
{
class Prompter;
}
namespace kolbrix::store
{
class Initialisation;
}

namespace kolbrix::start
{

// What the start window shows about earlier use of the program.
struct LastUse {
    QString lastRightDate; // SidsteRigtigeKodeDato
    QString lastWrongDate; // SidsteForkerteKodeDato
    int wrongCount = 0;    // AntalForkerteKoder
    // The wrong-code notice replaces the last-use line while wrong codes are pending.
    bool showWrongNotice() const { return wrongCount > 0; }
};

struct CheckResult {
    enum class Outcome { Accepted, Warned, EndProgram };
    Outcome outcome = Outcome::Warned;
    bool netto = true; // calculation method of Boolean2; meaningful when accepted
};

enum class ChangeResult { Cancelled, WrongOld, Mismatch, Changed, EndProgram };

// More wrong codes in a row than this end the program.
inline constexpr int kWrongCodeLimit = 3;

// "Now" as kept in the code dates: the short local date and the time of day.
QString codeDateText(const QDateTime& when, const QLocale& locale = QLocale::system());

// True for a stored code that is a slow salted hash rather than a code in the clear.
bool isHashedCode(const QString& stored);

// The start code over the settings record of Initialisering. The code itself is never
// stored: `Kode` keeps an Argon2 hash string (the column is TEXT without a length limit),
// or stays empty when there is no code. A code still found in the clear is compared as
// it stands and replaced by its hash on the first right entry.
class StartCode
{
public:
    using Clock = std::function<QDateTime()>;

    explicit StartCode(store::Initialisation& ini, Language lang = Language::DK,
                       Clock clock = &QDateTime::currentDateTime);

    LastUse lastUse() const;

    // The entry of the start window. A right one resets the wrong count and gives the
    // calculation method; a wrong one is counted and warned about, or ends the program
    // once the count passes the limit (the error is shown here, the caller only ends).
    CheckResult check(const QString& entry, Prompter& prompter);

    // "Skift kode": old code, new code twice, through input boxes.
    ChangeResult change(Prompter& prompter);

    // The "Kodeord" dialog: the text becomes the code as it stands; empty means no code.
    void setCode(const QString& code);

    // Whether the entry matches the stored code, without counting anything.
    bool matches(const QString& entry) const;
    // A new installation has no code until one is set.
    bool hasCode() const { return !storedCode().isEmpty(); }

private:
    QString storedCode() const;
    // The hash kept for a code; empty for no code.
    static QString codeToStore(const QString& code);
    void recordRight();
    // Counts a wrong code; true when the limit is now passed.
    bool recordWrong();

    store::Initialisation& ini_;
    Language lang_;
    Clock clock_;
};

} // namespace kolbrix::start
