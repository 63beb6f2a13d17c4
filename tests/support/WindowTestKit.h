#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QtTest>

#include <memory>
#include <type_traits>
#include <vector>

// What the window tests do to a window by its widgets' names. A widget that is not there (a
// renamed object name) fails the test with its name; the test then works on a stand-in
// widget instead of crashing the whole test program.
namespace kolbrix::testing
{

namespace detail
{
inline std::vector<std::unique_ptr<QObject>>& standIns()
{
    static std::vector<std::unique_ptr<QObject>> keep;
    return keep;
}
} // namespace detail

template <class T> T* named(const QObject* root, const char* name)
{
    if (T* w = root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr)
        return w;
    const QByteArray why = QByteArray("no ") + T::staticMetaObject.className() + " named \"" +
                           name + "\" in the window";
    QTest::qFail(why.constData(), __FILE__, __LINE__);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        auto* standIn = new T;
        detail::standIns().emplace_back(standIn);
        return standIn;
    } else {
        return nullptr;
    }
}

// Clicks the named button as the user does; a disabled button fails the test.
inline void clickNamed(const QObject* root, const char* name)
{
    QAbstractButton* b = named<QAbstractButton>(root, name);
    if (!b)
        return;
    if (!b->isEnabled()) {
        QTest::qFail((QByteArray("button \"") + name + "\" is disabled").constData(), __FILE__,
                     __LINE__);
        return;
    }
    b->click();
}

// Types into the named line edit key by key, after giving it the focus.
inline void typeNamed(const QObject* root, const char* name, const QString& text)
{
    QLineEdit* e = named<QLineEdit>(root, name);
    e->setFocus();
    QTest::keyClicks(e, text);
}

} // namespace kolbrix::testing
