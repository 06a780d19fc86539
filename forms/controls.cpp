// SPDX-License-Identifier: MIT
#include "forms/controls.h"

#include "forms/pictures.h"
#include "forms/services.h"
#include "forms/twips.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cstdlib>

namespace forms {

int leftTwips(const QWidget *control)
{
    return twips::fromPixels(control->x());
}
int topTwips(const QWidget *control)
{
    return twips::fromPixels(control->y());
}
void moveTwips(QWidget *control, int left, int top)
{
    control->move(twips::point(left, top));
}

CommandButton::CommandButton(QWidget *parent) : QPushButton(parent)
{
    // Outside a dialog a push button ignores Enter unless it is auto-default.
    setAutoDefault(true);
    setFocusPolicy(Qt::StrongFocus);
}

bool CommandButton::event(QEvent *event)
{
    // Qt clicks on an access key a tenth of a second later, when other input may have hidden
    // the button or moved the game on.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
        click();
        return true;
    }
    return QPushButton::event(event);
}

int CommandButton::captionFlags()
{
    return Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap;
}

QRect CommandButton::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // A little air at either side, so that no caption touches the edge.
    constexpr int margin = 3;
    return style()
        ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
        .adjusted(margin, 0, -margin, 0);
}

void CommandButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    int flags = captionFlags();
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    painter.drawItemText(captionRect(), flags, option.palette, isEnabled(), caption,
                         QPalette::ButtonText);
}

namespace {

// A text field is read-only text to assistive technology, named by its text as a label is.
class TextFieldAccessible : public QAccessibleWidget
{
public:
    explicit TextFieldAccessible(TextField *field)
        : QAccessibleWidget(field, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const TextField *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *textFieldAccessible(const QString &, QObject *object)
{
    if (auto *field = qobject_cast<TextField *>(object))
        return new TextFieldAccessible(field);
    return nullptr;
}

void presentTextFields()
{
    static const bool presented = (QAccessible::installFactory(textFieldAccessible), true);
    Q_UNUSED(presented);
}

} // namespace

TextField::TextField(QWidget *parent) : QFrame(parent)
{
    presentTextFields();
}

void TextField::setText(const QString &text)
{
    if (text == value)
        return;
    value = text;
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    emit textChanged(text);
}

void TextField::setAlignment(Qt::Alignment alignment)
{
    align = alignment;
    update();
}

void TextField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), int(align) | Qt::TextForceLeftToRight,
                          palette(), isEnabled(), value, foregroundRole());
}

void PictureLabel::setPicture(const QString &path)
{
    setPixmap(forms::picture(path));
}

PictureBox::PictureBox(QWidget *parent) : PictureLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

Image::Image(QWidget *parent) : PictureLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

Line::Line(QWidget *parent, QLine twipsLine, QColor color, int width)
    : QWidget(parent), ends(twipsLine), pen(color), widthPixels(width)
{
    // The windows hold level and upright lines only. A line covers the pixels from its first end
    // up to its second, which it leaves out; a wide pen spreads across it, the odd row of an even
    // width below.
    const QPoint a = twips::point(ends.x1(), ends.y1());
    const QPoint b = twips::point(ends.x2(), ends.y2());
    const bool level = a.y() == b.y();
    const int from = level ? a.x() : a.y();
    const int to = level ? b.x() : b.y();
    const int start = std::min(from, to + 1);
    const int length = std::abs(to - from);
    const int across = (level ? a.y() : a.x()) - (width - 1) / 2;
    setGeometry(level ? QRect(start, across, length, width) : QRect(across, start, width, length));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), pen);
}

Timer::Timer(QObject *parent, int intervalMs, bool runs) : QObject(parent), runs(runs)
{
    clock.setInterval(intervalMs);
    clock.setTimerType(Qt::PreciseTimer);
    connect(&clock, &QTimer::timeout, this, &Timer::timeout);
}

void Timer::setEnabled(bool on)
{
    enabled = on;
    if (on && runs)
        clock.start();
    else
        clock.stop();
}

void Timer::tick()
{
    if (enabled)
        emit timeout();
}

SoundObject::SoundObject(QWidget *parent, Services &services, QString clip)
    : QWidget(parent), services(services), source(std::move(clip))
{
    setEnabled(false);
    services.prepareSound(source);
}

void SoundObject::play()
{
    services.playSound(source);
}

void SoundObject::paintEvent(QPaintEvent *)
{
    // A small speaker on a grey tile, as the host draws a recording it holds.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(box, QColor(192, 192, 192));
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(box);
    const qreal s = box.width() / 25.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(64, 64, 64));
    const QPointF speaker[] = {{6 * s, 10 * s},  {10 * s, 10 * s}, {15 * s, 6 * s},
                               {15 * s, 19 * s}, {10 * s, 15 * s}, {6 * s, 15 * s}};
    painter.drawPolygon(speaker, 6);
    painter.setPen(QPen(QColor(64, 64, 64), 1.2 * s));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(13 * s, 8 * s, 6 * s, 9 * s), -50 * 16, 100 * 16);
}

} // namespace forms
