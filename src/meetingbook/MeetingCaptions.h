/*
 * Fixed captions of the appointments tool as constexpr MessageText values, each giving its Danish
 * text first and its English text second, with MF as the choice for every one.
 */
#pragma once

#include "core/Messages.h"

// The fixed captions of the appointments tool.
namespace kolbrix::caption
{

inline constexpr Choice MF = Choice::FourWay;

// The leading spaces are part of the caption, as in the dialog caption below.
inline constexpr MessageText MeetingTitle{MF, "   Aftaler", "   Appointments"};
inline constexpr MessageText MeetingRemark{MF, "Bemærkning til aftale:", "Remark on appointment:"};
inline constexpr MessageText MeetingPromptStart{
    MF, "Vælg dato og klik/Tab på aftaleteksten for at starte:",
    "Choose a date and click/Tab on the appointment text to start:"};
// Shown once a day has been chosen; the start prompt shows again whenever the calendar gets focus.
inline constexpr MessageText MeetingPromptDay{MF, "Klik/Tab på aftaleteksten for at starte",
                                              "Click/Tab on the appointment text to start"};
// The window shows this for a slot that already has text, and the Insert prompt for an empty one.
inline constexpr MessageText MeetingPromptEdit{MF,
                                               "Rediger, Indtast tekst og tryk Enter for at gemme.",
                                               "Edit, type text and press Enter to save."};
inline constexpr MessageText MeetingPromptInsert{
    MF, "Indsæt, Indtast tekst og tryk Enter for at gemme.",
    "Insert, type text and press Enter to save."};
inline constexpr MessageText MeetingPromptRemark{MF, "Skriv bemærkning til den valgte aftale.",
                                                 "Write a remark on the chosen appointment."};
// The '&' marks the letter Qt underlines and uses as the button's keyboard shortcut.
inline constexpr MessageText MeetingClose{MF, "Kartotek/&Menu", "Register/&Menu"};
inline constexpr MessageText MeetingSetStart{MF, "Indsæt &starttid", "Set &start time"};
inline constexpr MessageText MeetingDeleteAll{MF, "Slet &aftaler", "Delete &appointments"};
inline constexpr MessageText MeetingDeleteCaption{MF, "   Dialog", "   Dialog"};
// The blank line separates the warning from the yes/no question the delete-all confirmation asks.
inline constexpr MessageText MeetingDeleteText{
    MF, "Dette sletter ALLE aftaler i kalenderen !\n\nSkal alle aftaler slettes ?",
    "This deletes ALL appointments in the calendar !\n\nDelete all appointments ?"};

} // namespace kolbrix::caption
