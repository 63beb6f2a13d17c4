#pragma once

#include <QString>

namespace kolbrix::store
{
class Connection;
}

namespace kolbrix::reminders
{

// The reminder note: one free text per set, the single record of `Huskat`.

// The note as it is kept; a set whose table is empty gets its (empty) record now, so that
// opening the note once always leaves one record.
QString openNote(store::Connection& conn);

// Keeps the text in the record, making the record again should it be gone. Throws
// StoreError.
void storeNote(store::Connection& conn, const QString& text);

} // namespace kolbrix::reminders
