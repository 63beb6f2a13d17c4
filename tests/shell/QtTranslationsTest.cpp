/*
 * Checks that installing Qt's own translations for the interface language changes the text of Qt's
 * standard dialog buttons, and that English loads none and leaves them as they are.
 */
#include "shell/QtTranslations.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

using namespace kolbrix;

class QtTranslationsTest : public QObject
{
    Q_OBJECT

    static QString buttonText(QDialogButtonBox::StandardButton which)
    {
        QDialogButtonBox box(which);
        // The mnemonic ampersand is removed, so that only the visible words are compared.
        return box.button(which)->text().remove(u'&');
    }

private Q_SLOTS:
    // One process per language would be needed to take a translator back, so English (no
    // translation) is looked at first.
    void standardButtonsSpeakTheInterfaceLanguage()
    {
        // For English the call returns false, so nothing is installed and the Qt defaults stay.
        QVERIFY(!installQtTranslations(*qApp, Language::GB));
        QCOMPARE(buttonText(QDialogButtonBox::Yes), QStringLiteral("Yes"));

        QVERIFY2(installQtTranslations(*qApp, Language::DK),
                 "qtbase_da missing: install qt6-translations-l10n");
        QCOMPARE(buttonText(QDialogButtonBox::Yes), QStringLiteral("Ja"));
        QCOMPARE(buttonText(QDialogButtonBox::No), QStringLiteral("Nej"));
        QCOMPARE(buttonText(QDialogButtonBox::Close), QStringLiteral("Luk"));
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
