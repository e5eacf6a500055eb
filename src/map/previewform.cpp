/*
 * Shows a room as text after a simulated first reset, with links for walking and for opening what
 * a creature or thing holds. A change in the area marks the stored reset stale; ShowRoom runs it
 * again when next called, takes a new view of the room from it and has Render turn that view into
 * HTML. Links and direction keys both end in Walk, which shows the target room and then emits
 * RoomChosen. While the window is hidden, changes and room choices are just noted, and showEvent
 * catches up.
 */
#include "map/previewform.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "mapcore/map_state.h"
#include "model/area_model.h"
#include "platform/convert.h"
#include "platform/window_context.h"

namespace tirnel {

namespace {

// Whether a change can alter what the first reset places or what a player sees of a room.
bool ChangesTheWorld(const AreaChange& change)
{
    if (change.Everything())
        return true;
    for (const AreaNotice& n : change.Notices)
        if (n.Part != AreaPart::Helps && n.Part != AreaPart::Specials && n.Part != AreaPart::Triggers &&
            n.Part != AreaPart::Header)
            return true;
    return false;
}

QString Html(std::string_view text) { return FromModel(text).toHtmlEscaped(); }

// A text of the model as lines of HTML.
QString HtmlLines(std::string_view text)
{
    // Escaping comes before the line breaks are replaced, otherwise the <br> tags would be escaped
    // too and appear as text.
    QString s = MemoFromModel(text).toHtmlEscaped();
    while (s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    return s.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

}  // namespace

TPreviewForm::TPreviewForm(WindowContext& context) : QWidget(nullptr, Qt::Window), area_(context.area), map_(context.map)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Preview"));
    auto* layout = new QVBoxLayout(this);
    Text = new QTextBrowser(this);
    Text->setObjectName(QStringLiteral("Text"));
    // The browser must not try to load "exit:2" as a document; anchorClicked is still emitted and
    // LinkClicked handles it.
    Text->setOpenLinks(false);
    Text->installEventFilter(this);
    lbHeld = new QLabel(this);
    lbHeld->setObjectName(QStringLiteral("lbHeld"));
    Held = new QListWidget(this);
    Held->setObjectName(QStringLiteral("Held"));
    Held->setMaximumHeight(130);
    Held->installEventFilter(this);
    layout->addWidget(Text, 1);
    layout->addWidget(lbHeld);
    layout->addWidget(Held);
    lbHeld->hide();
    Held->hide();
    connect(Text, &QTextBrowser::anchorClicked, this, &TPreviewForm::LinkClicked);
    setFocusProxy(Text);

    // Changes come in bursts (a drop with its limits, the keys of a typed limit): the reset runs
    // again once, when the event loop is free. Hidden, the window waits until it is shown.
    again_ = new QTimer(this);
    again_->setSingleShot(true);
    again_->setInterval(0);
    connect(again_, &QTimer::timeout, this, &TPreviewForm::Rerun);
    listening_ = Listen(area_, [this](const AreaChange& change) {
        if (change.How == AreaChange::Cause::Saved || !ChangesTheWorld(change))
            return;
        // Set even while hidden, so that the next ShowRoom runs the reset again.
        stale_ = true;
        // After a change of everything, the old room number and the opened line may mean something
        // else, so both are forgotten.
        if (change.Everything()) {
            room_ = 0;
            held_ = HeldKind::None;
        }
        if (isVisible() && !again_->isActive())
            again_->start();
    });

    // Top right of the screen, where the map leaves room.
    resize(520, 460);
    if (const QScreen* screen = this->screen()) {
        const QRect s = screen->availableGeometry();
        // QRect::right() is left + width - 1, hence the + 1: on an area from 0 to 1919, a frame
        // 520 wide starts at 1400.
        move(s.right() + 1 - frameGeometry().width(), s.top() + 60);
    }
}

void TPreviewForm::Invalidate()
{
    stale_ = true;
    if (isVisible())
        ShowRoom(room_);
}

void TPreviewForm::FollowMap(int room)
{
    // Walk has already stored the new room when it emits RoomChosen, so a call coming back with
    // that room ends here.
    if (room == room_ || room == 0)
        return;
    if (isVisible())
        ShowRoom(room);
    else
        room_ = room;
}

void TPreviewForm::Rerun()
{
    if (!isVisible())
        return;
    // Copied first because ShowRoom closes the held list and resets held_. The list is found again
    // by its line in the view, not by its index in the spawn, since a new reset may number things
    // differently. If that line is gone or holds nothing now, the list stays closed.
    const HeldKind held = held_;
    const std::size_t line = heldLine_;
    const int current = map_ && map_->CurrentRoom ? map_->CurrentRoom : room_;
    ShowRoom(current);
    const auto& seen = held == HeldKind::Mobile ? view_.mobiles : view_.objects;
    if (held != HeldKind::None && line < seen.size() && seen[line].holds)
        ShowHeld(held == HeldKind::Mobile, held == HeldKind::Mobile ? seen[line].mobile : seen[line].thing);
}

void TPreviewForm::ShowRoom(int room)
{
    // The reset covers the whole area, so walking from room to room reuses it until something
    // marks it stale. It must be refreshed before LookAt reads it.
    if (stale_) {
        spawn_ = spawn::FirstReset(area_);
        stale_ = false;
        ++runs_;
    }
    // A number outside 1..Count, such as that of a room deleted since, becomes 0, which Render
    // shows as an empty page.
    room_ = room >= 1 && room <= area_.Rooms.Count() ? room : 0;
    view_ = spawn::LookAt(area_, room_, spawn_);
    held_ = HeldKind::None;
    lbHeld->hide();
    Held->hide();
    Held->clear();
    Render();
}

void TPreviewForm::Render()
{
    if (!room_) {
        Text->setHtml(QString());
        return;
    }
    QString html = QStringLiteral("<p><b>") + Html(view_.name) + QStringLiteral("</b></p><p>") +
                   HtmlLines(view_.description) + QStringLiteral("</p><p>[Exits:");
    if (view_.exits.empty())
        html += QStringLiteral(" none");
    for (const spawn::ExitView& e : view_.exits) {
        const QString word = QString::fromLatin1(spawn::DirectionWord(e.direction));
        html += QLatin1Char(' ');
        // An exit without a target is shown as a plain word. The link carries the direction, not
        // the room: direction 2 gives "exit:2", which LinkClicked passes to Walk.
        html += e.target ? QStringLiteral("<a href=\"exit:%1\">%2</a>").arg(e.direction).arg(word) : word;
        // A locked exit is marked as locked alone, even when it is closed as well.
        if (e.locked)
            html += QStringLiteral(" (locked)");
        else if (e.closed)
            html += QStringLiteral(" (closed)");
    }
    html += QStringLiteral("]</p>");
    if (view_.shuffled > 0)
        html += QStringLiteral("<p><i>The first %1 exits change places at each reset.</i></p>").arg(view_.shuffled);
    const auto lines = [&](const std::vector<spawn::SeenLine>& seen, const char* kind) {
        for (const spawn::SeenLine& line : seen) {
            // A line stands for a mobile when its mobile index is 0 or more, otherwise for a
            // thing; the kind in the link tells LinkClicked which of the two the number is.
            const int index = line.mobile >= 0 ? line.mobile : line.thing;
            QString text = Html(line.text);
            if (line.holds)
                text = QStringLiteral("<a href=\"%1:%2\">%3</a>").arg(QLatin1String(kind)).arg(index).arg(text);
            if (line.chance)
                text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
            html += text + QStringLiteral("<br>");
        }
    };
    lines(view_.objects, "obj");
    lines(view_.mobiles, "mob");
    Text->setHtml(html);
}

// Returns false and leaves the view alone when the direction has no exit or its exit has no
// target. The room is shown before the signal goes out, so listeners find the window already on
// it.
bool TPreviewForm::Walk(int direction)
{
    int target = 0;
    for (const spawn::ExitView& e : view_.exits)
        if (e.direction == direction)
            target = e.target;
    // Showing the room replaces the view the exit came from.
    if (!target)
        return false;
    ShowRoom(target);
    emit RoomChosen(target);
    return true;
}

void TPreviewForm::LinkClicked(const QUrl& link)
{
    // "mob:3" splits into the kind "mob" and the index 3; a link without a colon, a number or a
    // known kind is ignored.
    const QString s = link.toString();
    const int colon = s.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return;
    const QString kind = s.left(colon);
    bool ok = false;
    const int index = s.mid(colon + 1).toInt(&ok);
    if (!ok)
        return;
    if (kind == QLatin1String("exit")) {
        Walk(index);
        return;
    }
    const bool mobile = kind == QLatin1String("mob");
    if (!mobile && kind != QLatin1String("obj"))
        return;
    ShowHeld(mobile, index);
}

void TPreviewForm::ShowHeld(bool mobile, int index)
{
    Held->clear();
    // The index goes in the place of its own kind and -1 in the other.
    for (const std::string& line : spawn::HeldLines(spawn_, mobile ? index : -1, mobile ? -1 : index))
        Held->addItem(FromModel(line));
    const auto& seen = mobile ? view_.mobiles : view_.objects;
    // Looks for the line in the view that carries this index, for the caption and for heldLine_,
    // which Rerun needs to open the list again. If several lines match, the last one counts.
    for (std::size_t k = 0; k < seen.size(); ++k)
        if ((mobile ? seen[k].mobile : seen[k].thing) == index) {
            lbHeld->setText((mobile ? QStringLiteral("Wears and carries: ") : QStringLiteral("Holds: ")) +
                            FromModel(seen[k].text));
            held_ = mobile ? HeldKind::Mobile : HeldKind::Object;
            heldLine_ = k;
        }
    lbHeld->show();
    Held->show();
}

// Turns arrows, letters and page keys into directions 0 to 5, so Left and W both give 3. True
// means the key is a direction key, even if no exit lies that way: the key is used up and the text
// does not scroll.
bool TPreviewForm::DirectionKey(int key)
{
    int d = -1;
    switch (key) {
    case Qt::Key_Up: case Qt::Key_N: d = 0; break;
    case Qt::Key_Right: case Qt::Key_E: d = 1; break;
    case Qt::Key_Down: case Qt::Key_S: d = 2; break;
    case Qt::Key_Left: case Qt::Key_W: d = 3; break;
    case Qt::Key_PageUp: case Qt::Key_U: d = 4; break;
    case Qt::Key_PageDown: case Qt::Key_D: d = 5; break;
    default: return false;
    }
    Walk(d);
    return true;
}

void TPreviewForm::keyPressEvent(QKeyEvent* event)
{
    // With Ctrl or Alt held, DirectionKey is not called at all, so shortcuts on the same letters
    // do not walk.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || !DirectionKey(event->key()))
        QWidget::keyPressEvent(event);
}

// The text and the list would scroll with the direction keys; here they walk.
bool TPreviewForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && DirectionKey(key->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ShowRoom also runs the reset here if changes arrived while the window was hidden.
void TPreviewForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The map's room; with the map closed, the room shown last.
    ShowRoom(map_ && map_->CurrentRoom ? map_->CurrentRoom : room_);
}

}  // namespace tirnel
