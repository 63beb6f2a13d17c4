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

} // namespace kolbrix::msg
