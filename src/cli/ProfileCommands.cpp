/*
 * Reads the profile options as flag/value pairs into member pointers, checks that an installation
 * exists, then opens the active set: read-only to show the stored profile, or for writing to
 * change it. Changes go through the profile editor. beginEdit yields the current row, each option
 * overwrites its member in the order given, and save applies the editor's own checks with an
 * answering prompter. If the save fails, the prompter's last message becomes the failure text.
 * After a successful save the profile is loaded again from the connection and shown.
 */
#include "cli/ProfileCommands.h"

#include "cli/CliOutput.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "register/CompanyProfile.h"
#include "store/ActiveSet.h"
#include "store/Paths.h"

#include <QFileInfo>
#include <cstdio>
#include <utility>

namespace kolbrix
{

using cli::fail;
using cli::out;

namespace
{

// Returns 2 for wrong usage, which the caller returns directly as the exit code.
int profileUsage()
{
    std::fprintf(stderr, "usage: ledgerctl [--home DIR] profile [--name N] [--address A] [--zip Z] "
                         "[--city C] [--country CC] [--cvr NR] [--creditor NR]\n");
    return 2;
}

// Prints one line per field. The outer trimmed drops the caption's padding when a value is empty,
// so an empty city prints as just "By:".
void show(const reg::ProfileRow& row)
{
    const std::pair<const char*, const QString*> lines[] = {
        {"Firmanavn:  ", &row.companyName},    {"Adresse:    ", &row.address},
        {"Postnr:     ", &row.postCode},       {"By:         ", &row.city},
        {"Land:       ", &row.country},        {"CVR/SE-nr.: ", &row.cvr},
        {"Kreditornr.:", &row.creditorNumber},
    };
    for (const auto& [caption, value] : lines)
        out((QString::fromUtf8(caption) + u' ' + value->trimmed()).trimmed());
}

} // namespace

// Each flag maps to the profile member it sets, so applying a change is one member-pointer
// assignment.
int runProfileCommand(const store::Paths& paths, Language lang, const QStringList& args)
{
    const std::pair<const char*, QString reg::ProfileRow::*> options[] = {
        {"--name", &reg::ProfileRow::companyName},
        {"--address", &reg::ProfileRow::address},
        {"--zip", &reg::ProfileRow::postCode},
        {"--city", &reg::ProfileRow::city},
        {"--country", &reg::ProfileRow::country},
        {"--cvr", &reg::ProfileRow::cvr},
        {"--creditor", &reg::ProfileRow::creditorNumber},
    };
    std::vector<std::pair<QString reg::ProfileRow::*, QString>> changes;
    // Arguments are taken strictly in pairs. A repeated flag adds a second change, and because
    // changes are applied in order, the last one wins.
    for (int i = 0; i < args.size(); i += 2) {
        QString reg::ProfileRow::*member = nullptr;
        for (const auto& [name, m] : options)
            if (args.at(i) == QLatin1String(name))
                member = m;
        // An unknown flag fails, and so does a final flag with no value: for args [--name], i is 0
        // and i + 1 equals the size of 1.
        if (!member || i + 1 >= args.size())
            return profileUsage();
        changes.emplace_back(member, args.at(i + 1));
    }
    // Checked after parsing, so a usage error is reported even where nothing is installed.
    if (!QFileInfo::exists(paths.initialisation()))
        return fail(QStringLiteral("no installation in %1; run \"ledgerctl --home %1 init\" first")
                        .arg(paths.root()));

    ConsolePrompter console;
    store::ActiveSet set(paths, console, lang);
    set.open(changes.empty() ? store::ActiveSet::Access::Read : store::ActiveSet::Access::Write);
    if (changes.empty()) {
        reg::ProfileRow empty;
        // With no stored profile the blank row is shown, and the command still exits 0 after the
        // note on stderr.
        const std::optional<reg::ProfileRow> row = reg::loadProfile(set.connection(), &empty);
        if (!row)
            std::fprintf(stderr, "ledgerctl: the set has no company profile\n");
        show(row.value_or(empty));
        return 0;
    }
    // The save's questions are answered yes; its refusals end the command.
    cli::AnsweringPrompter prompter;
    Session session;
    session.language = lang;
    reg::ProfileEditor editor(set.connection(), prompter, session);
    // Starting from the editor's current row keeps every field not named on the command line at
    // its stored value.
    reg::ProfileRow row = editor.beginEdit();
    for (const auto& [member, value] : changes)
        row.*member = value;
    const reg::SaveOutcome outcome = editor.save(row);
    // Any outcome other than Saved fails with the prompter's last message, or with a fixed text
    // when nothing was said.
    if (outcome != reg::SaveOutcome::Saved)
        return fail(prompter.said.isEmpty() ? QStringLiteral("the profile was not saved")
                                            : prompter.said.simplified());
    show(*reg::loadProfile(set.connection()));
    return 0;
}

} // namespace kolbrix
