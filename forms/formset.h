// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <functional>

namespace forms {

class Form;
class Services;

// The program's windows by name: each is created on its first show and forgotten when closed,
// so that showing it again creates it afresh.
class FormSet
{
public:
    using Factory = std::function<Form *(FormSet &)>;

    explicit FormSet(Services &services) : platform(services) {}
    ~FormSet();
    FormSet(const FormSet &) = delete;
    FormSet &operator=(const FormSet &) = delete;

    void define(const QString &name, Factory factory);

    // Shows without blocking; a window not yet created is created, centred and loaded first.
    Form *show(const QString &name);
    // The window while it exists, else null. A name never defined is a fault of the program and
    // ends it, in every build.
    Form *find(const QString &name) const;

    Services &services() const { return platform; }

private:
    friend class Form;
    void forget(const Form *form);
    // Centres a new window as the player sees it, with the frame the last window was given.
    void centre(Form *form) const;
    // The window manager has framed a new window: its frame is the guess for the next ones, and
    // the window is centred again where the guess was wrong.
    void framed(Form *form, const QMargins &margins);

    Services &platform;
    QMargins frame;
    QHash<QString, Factory> factories;
    QHash<QString, QPointer<Form>> created;
};

} // namespace forms
