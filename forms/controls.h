// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QTimer>

namespace forms {

class Services;

// The twips geometry every control keeps, as the window system reports it.
int leftTwips(const QWidget *control);
int topTwips(const QWidget *control);
void moveTwips(QWidget *control, int left, int top);

// Clicks on mouse, Space and Enter while it has the focus, and at once on its access key; a
// caption too wide for one line is broken at blanks.
class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CommandButton(QWidget *parent);

    QRect captionRect() const;
    static int captionFlags();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

class Label : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
};

// A text field the game keeps its state in. The player never types into one, so it is drawn as
// plain text, without the editing machinery that would lay out a hidden field on every change.
// Its text has one way in, whichever way it is set: the setter, whose change handler runs at
// once, inside the operation that sets the text.
class TextField : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
public:
    explicit TextField(QWidget *parent);

    QString text() const { return value; }
    Qt::Alignment alignment() const { return align; }
    void setAlignment(Qt::Alignment alignment);

public slots:
    void setText(const QString &text);

signals:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString value;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

// Shows a picture of the program's resources; to assistive technology, a graphic.
class PictureLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    void setPicture(const QString &path);
};

// Holds a picture at its natural size from its top left corner, and may hold further controls.
class PictureBox : public PictureLabel
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent);
};

class Image : public PictureLabel
{
    Q_OBJECT
public:
    explicit Image(QWidget *parent);
};

class Line : public QWidget
{
    Q_OBJECT
public:
    Line(QWidget *parent, QLine twipsLine, QColor color, int width);

    QLine twipsLine() const { return ends; }
    QColor color() const { return pen; }
    int penWidth() const { return widthPixels; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLine ends;
    QColor pen;
    int widthPixels;
};

// An interval timer: the first tick one interval after it is switched on, ticking whether or not
// its window is visible. Where the platform runs no timers, tick() delivers one by hand.
class Timer : public QObject
{
    Q_OBJECT
public:
    Timer(QObject *parent, int intervalMs, bool runs);

    bool isEnabled() const { return enabled; }
    void setEnabled(bool on);
    int interval() const { return clock.interval(); }

    void tick();

signals:
    void timeout();

private:
    QTimer clock;
    bool enabled = false;
    bool runs;
};

// The box of an embedded sound recording: visible, disabled, played by its primary verb.
class SoundObject : public QWidget
{
    Q_OBJECT
public:
    SoundObject(QWidget *parent, Services &services, QString clip);

    const QString &clip() const { return source; }
    void play();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Services &services;
    QString source;
};

} // namespace forms
