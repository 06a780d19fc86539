// SPDX-License-Identifier: MIT
#include "forms/formset.h"

#include "forms/form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace forms {

// Each name leads to a factory and, once shown, to the form that factory made. A form gets the set
// itself as its argument and, as a friend, can report back through framed and forget. Forms still
// alive are deleted with the set; those already gone read as null here, and deleting null does
// nothing.
FormSet::~FormSet()
{
    for (const QPointer<Form> &form : std::as_const(created))
        delete form.data();
}

void FormSet::define(const QString &name, Factory factory)
{
    factories.insert(name, std::move(factory));
}

Form *FormSet::find(const QString &name) const
{
    if (!factories.contains(name))
        qFatal("No window is defined as %s", qPrintable(name));
    // A defined name without a window gives a null pointer, and the lookup adds no entry.
    return created.value(name).data();
}

Form *FormSet::show(const QString &name)
{
    Form *form = find(name);
    if (!form) {
        form = factories.value(name)(*this);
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

void FormSet::centre(Form *form) const
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // setGeometry places the client area without its frame, so the frame is added for the
        // centring and taken off again.
        form->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                              form->size().grownBy(frame),
                                              screen->availableGeometry())
                              .marginsRemoved(frame));
    }
}

void FormSet::framed(Form *form, const QMargins &margins)
{
    // A frame that matches the guess leaves the window where it is.
    if (margins == frame)
        return;
    frame = margins;
    centre(form);
}

void FormSet::forget(const Form *form)
{
    // Searched by pointer, as the caller gives no name; the loop ends at the erase, which
    // invalidates the iterator.
    for (auto it = created.begin(); it != created.end(); ++it) {
        if (it.value() == form) {
            created.erase(it);
            return;
        }
    }
}

} // namespace forms
