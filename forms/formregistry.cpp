// SPDX-License-Identifier: MIT
#include "formregistry.h"

#include "form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

// Windows are kept by name: define stores a factory, the first show runs it, and later shows bring
// forward the same window while it exists. The created table holds QPointers, which turn null when
// a form is destroyed, so find then reports it absent and show builds it again. The margins last
// passed to framed are what centre uses.
FormRegistry::~FormRegistry()
{
    for (const QPointer<Form> &form : std::as_const(created))
        delete form.data();
}

void FormRegistry::define(const QString &name, Factory factory)
{
    factories.insert(name, std::move(factory));
}

Form *FormRegistry::find(const QString &name) const
{
    if (!factories.contains(name))
        qFatal("No window is defined as %s", qPrintable(name));
    return created.value(name).data();
}

Form *FormRegistry::show(const QString &name)
{
    Form *form = find(name);
    if (!form) {
        form = factories.value(name)(*this);
        // Entered before Form_Load, so that a find during the load, and the check after it, see
        // this window.
        created.insert(name, form);
        centre(form);
        form->Form_Load();
        // The load may already have closed the window again.
        if (find(name) != form)
            return nullptr;
    }
    form->show();
    form->activateWindow();
    return form;
}

void FormRegistry::centre(Form *form) const
{
    // With margins of 4 left, right and below and 30 above, a 400 by 300 window on a 1920 by 1080
    // area is centred as 408 by 334 at (756, 373), and its client area lands at (760, 403).
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        form->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                              form->size().grownBy(frame),
                                              screen->availableGeometry())
                              .marginsRemoved(frame));
    }
}

void FormRegistry::framed(Form *form, const QMargins &margins)
{
    if (margins == frame)
        return;
    frame = margins;
    centre(form);
}

void FormRegistry::forget(const Form *form)
{
    for (auto it = created.begin(); it != created.end(); ++it) {
        if (it.value() == form) {
            created.erase(it);
            return;
        }
    }
}
