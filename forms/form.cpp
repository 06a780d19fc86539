// SPDX-License-Identifier: MIT
#include "forms/form.h"

#include "forms/controls.h"
#include "forms/formset.h"
#include "forms/pictures.h"
#include "forms/services.h"
#include "forms/twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace forms {

namespace {

// CustomizeWindowHint drops the default title bar buttons, so the window gets just the parts named
// here; without closeBox it has neither a system menu nor a close button.
Qt::WindowFlags flagsFor(const FormSpec &spec)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (spec.closeBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

// Images, labels and lines are drawn on the window's surface, behind every other control.
bool drawnOnSurface(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::Image || kind == ControlKind::Line;
}

// Changes one role in a copy of the widget's palette, so colours set by earlier calls stay.
void setColor(QWidget *widget, QPalette::ColorRole role, VbColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, toQColor(color)); // all groups: a disabled field keeps its colours
    widget->setPalette(palette);
}

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

Form::Form(FormSet &formSet, const FormSpec &spec, std::span<const ControlSpec> controls)
    : QWidget(nullptr, flagsFor(spec)), owner(formSet), spec(spec)
{
    setObjectName(QString::fromLatin1(spec.name));
    setWindowTitle(utf8(spec.caption));
    setWindowIcon(icon(QString::fromLatin1(spec.icon)));
    // Closing must not delete the form by itself: closeEvent() may refuse the close, and deletes
    // the form once it is unloaded.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    setColor(this, QPalette::Window, vb::black);
    // The dialog font, which every control without a face of its own takes.
    setFont(resolveFont({}));

    const QSize client = twips::size(spec.width, spec.height);
    if (spec.border == BorderStyle::Sizable)
        resize(client);
    else
        setFixedSize(client);
    build(controls);
}

Services &Form::services() const
{
    return owner.services();
}

// Works in three passes: create the controls, stack them, then link the tab order. A row that
// names a parent must come after that parent's row, since create() looks it up at once.
void Form::build(std::span<const ControlSpec> controls)
{
    QList<std::pair<const ControlSpec *, QWidget *>> built;
    for (const ControlSpec &row : controls) {
        if (QWidget *widget = create(row))
            built.append({&row, widget});
    }

    // Stacking: the table runs from front to back, and the surface lies behind the rest.
    for (bool surface : {true, false}) {
        // Each raise() puts a widget above its siblings, so going backwards leaves the first row
        // in front. With rows button A, label B, button C, the first pass raises B, the second C
        // and then A: from the front, A, C, B.
        for (auto it = built.crbegin(); it != built.crend(); ++it) {
            if (drawnOnSurface(it->first->kind) == surface)
                it->second->raise();
        }
    }

    QList<std::pair<int, QWidget *>> focusable;
    for (const auto &[row, widget] : built) {
        if (row->tab >= 0 && widget->focusPolicy() != Qt::NoFocus)
            focusable.append({row->tab, widget});
    }
    // Stable, so that controls with the same tab number keep their order in the table.
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &entry : focusable)
        tabOrder.append(entry.second);
    // Links each control to the one before it; with none or one there is nothing to link.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

// Makes the control of one row, owned by its Qt parent. Returns null for a timer, which has no
// place in the stacking or the tab order.
QWidget *Form::create(const ControlSpec &row)
{
    QWidget *parent = row.parent ? control<QWidget>(row.parent) : this;
    QWidget *widget = nullptr;

    switch (row.kind) {
    case ControlKind::Timer: {
        // Belongs to the form whatever parent the row names. Where the services run no timers it
        // still keeps its enabled state, which tick() checks.
        auto *timer = new Timer(this, row.interval, services().timersRun());
        timer->setObjectName(QString::fromLatin1(row.name));
        timer->setEnabled(row.enabled);
        return nullptr;
    }
    case ControlKind::CommandButton: {
        auto *button = new CommandButton(parent);
        button->setText(utf8(row.text));
        if (row.back)
            setColor(button, QPalette::Button, *row.back);
        // Kept for keyPressEvent(). If several rows claim the role, the last one has it.
        if (row.defaultButton)
            defaultButton = button;
        if (row.cancelButton)
            cancelButton = button;
        widget = button;
        break;
    }
    case ControlKind::Label: {
        auto *label = new Label(parent);
        label->setTextFormat(Qt::PlainText);
        label->setText(utf8(row.text));
        label->setAlignment(row.align | Qt::AlignTop);
        label->setWordWrap(row.wordWrap);
        label->setFocusPolicy(Qt::NoFocus);
        if (row.fore)
            setColor(label, QPalette::WindowText, *row.fore);
        if (row.back)
            setColor(label, QPalette::Window, *row.back);
        label->setAutoFillBackground(row.opaque);
        widget = label;
        break;
    }
    case ControlKind::TextField: {
        auto *field = new TextField(parent);
        field->setText(utf8(row.text));
        // One line at the top, inside the small margins at either end that an edit box keeps.
        field->setAlignment(row.align | Qt::AlignTop);
        field->setContentsMargins(1, 0, 1, 0);
        if (row.border)
            field->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        if (row.fore)
            setColor(field, QPalette::WindowText, *row.fore);
        if (row.back) {
            setColor(field, QPalette::Window, *row.back);
            field->setAutoFillBackground(true);
        }
        widget = field;
        break;
    }
    case ControlKind::PictureBox: {
        auto *box = new PictureBox(parent);
        box->setPicture(utf8(row.source));
        // A picture box fills its background, and without a colour of its own it would take the
        // form's black.
        setColor(box, QPalette::Window, row.back.value_or(vb::buttonFace));
        if (row.border)
            box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        widget = box;
        break;
    }
    case ControlKind::Image: {
        auto *image = new Image(parent);
        image->setPicture(utf8(row.source));
        image->setScaledContents(row.stretch);
        image->setFocusPolicy(Qt::NoFocus);
        widget = image;
        break;
    }
    case ControlKind::Line:
        widget = new Line(parent, QLine(row.from, row.to), toQColor(row.fore.value_or(vb::black)),
                          row.lineWidth);
        break;
    case ControlKind::SoundObject:
        widget = new SoundObject(parent, services(), utf8(row.source));
        break;
    }

    widget->setObjectName(QString::fromLatin1(row.name));
    // A line has already worked out its geometry from its two ends; the row's left, top, width and
    // height would overwrite it.
    if (row.kind != ControlKind::Line)
        widget->setGeometry(twips::rect(row.left, row.top, row.width, row.height));
    if (*row.toolTip)
        widget->setToolTip(utf8(row.toolTip));
    if (row.font.face)
        widget->setFont(resolveFont(row.font));
    // A sound object disables itself when made, and the row's default of enabled would undo that.
    if (row.kind != ControlKind::SoundObject)
        widget->setEnabled(row.enabled);
    widget->setHidden(!row.visible);
    return widget;
}

void Form::focusFirstControl()
{
    for (QWidget *widget : std::as_const(tabOrder)) {
        // isHidden() tells the control's own setting, not whether it is on the screen yet. If no
        // control qualifies, the focus stays where it is.
        if (!widget->isHidden() && widget->isEnabled()) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Called from closedByPlayer(), this just sets the flag, which closeEvent() reads when the handler
// returns. Called from elsewhere, it starts the close itself, and closeEvent() then skips the
// handler.
void Form::unload()
{
    unloading = true;
    // Inside a close the window system is already closing it; asked again, it would do nothing.
    if (!closing)
        close();
}

void Form::closeEvent(QCloseEvent *event)
{
    // Set back on every way out, so that after a refused close a later unload() can call close()
    // again.
    const QScopedValueRollback inside(closing, true);
    if (!unloading)
        closedByPlayer(); // the window's own handler decides, by unloading it or not
    event->setAccepted(unloading);
    if (unloading) {
        owner.forget(this);
        // Not a plain delete: the form is still inside its own event handler, and its callers
        // still use it.
        deleteLater();
    }
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The native window exists by the time of the show event. The flag is never cleared, so later
    // shows do not install the filter again.
    if (!std::exchange(framing, true))
        windowHandle()->installEventFilter(this);
    // Each time a window is shown, the focus starts again at the first control of the tab order.
    focusFirstControl();
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    // By the time a new window first shows on the screen, the window manager has framed it.
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        // Removed before the report, so the margins are reported once. An expose event also comes
        // when a window becomes covered, hence the isExposed() test above.
        watched->removeEventFilter(this);
        owner.framed(this, windowHandle()->frameMargins());
    }
    return QWidget::eventFilter(watched, event);
}

// Gets the keys that the focused control leaves unhandled. A focused command button takes Enter
// itself, so it goes before the default button.
void Form::keyPressEvent(QKeyEvent *event)
{
    QPushButton *button = nullptr;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        button = defaultButton;
    else if (event->key() == Qt::Key_Escape)
        button = cancelButton;
    // A button that is hidden or disabled is not clicked, and the key goes on to QWidget as any
    // other would.
    if (button && button->isVisible() && button->isEnabled()) {
        button->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace forms
