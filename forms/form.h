// SPDX-License-Identifier: MIT
#pragma once

#include "forms/controlspec.h"

#include <QWidget>
#include <span>

class QPushButton;

namespace forms {

class FormSet;
class Services;

// A top-level window built from its control table: fixed caption, client size in twips, black
// background, centred each time it is created, destroyed when it is closed.
class Form : public QWidget
{
    Q_OBJECT
public:
    Form(FormSet &formSet, const FormSpec &spec, std::span<const ControlSpec> controls);

    const char *formName() const { return spec.name; }
    FormSet &formSet() const { return owner; }
    Services &services() const;

    // A name the window does not hold is a fault of the program, in every build.
    template <class T = QWidget> T *control(const char *name) const
    {
        T *found = findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("Form %s has no control %s of that kind", spec.name, name);
        return found;
    }

    // Runs once the window is built, before it is first shown.
    virtual void Form_Load() {}

    // Closes and destroys the window; the next show creates it afresh.
    void unload();

    // The first visible, enabled control of the tab order takes the focus.
    void focusFirstControl();

protected:
    // The window system asks to close the window (close box, Alt+F4): each window decides, and
    // unloads it where it is to go.
    virtual void closedByPlayer() { unload(); }

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build(std::span<const ControlSpec> controls);
    QWidget *create(const ControlSpec &row);

    FormSet &owner; // the set the window was created by
    const FormSpec spec;
    QList<QWidget *> tabOrder;
    QPushButton *defaultButton = nullptr;
    QPushButton *cancelButton = nullptr;
    bool unloading = false;
    bool framing = false;
    bool closing = false;
};

} // namespace forms
