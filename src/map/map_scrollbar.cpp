#include "map/map_scrollbar.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <algorithm>

namespace tirnel {

namespace {

// Draws the scroll bar through pictures a piece long, each painted as the window's painter would
// paint it: the same offset across the bar, so that gradients round alike, and the bar's own
// background under it. Anything else goes to the base style untouched.
class PieceStyle : public QProxyStyle {
public:
    // Short enough that no fill of a piece reaches the thread pool (96 spans).
    static constexpr int Piece = 95;

    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        const QPaintDevice* device = painter->device();
        if (control != CC_ScrollBar || !bar || !widget || !device || device->devicePixelRatioF() != 1.0 ||
            painter->transform().type() > QTransform::TxTranslate) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const bool vertical = bar->orientation == Qt::Vertical;
        const QRect r = option->rect;
        // Where the bar lies in the window's backing store.
        const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0)) +
                              QPoint(int(painter->transform().dx()), int(painter->transform().dy()));
        const QRect inWindow = r.translated(origin);
        if (inWindow.left() < 0 || inWindow.top() < 0) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        if (image_.width() <= inWindow.right() || image_.height() <= inWindow.bottom())
            image_ = QImage(QSize(inWindow.right() + 1, inWindow.bottom() + 1).expandedTo(image_.size()),
                            QImage::Format_ARGB32_Premultiplied);
        const int length = vertical ? r.height() : r.width();
        const QBrush background = widget->palette().brush(widget->backgroundRole());
        for (int at = 0; at < length; at += Piece) {
            const int n = std::min(Piece, length - at);
            const QRect piece = vertical ? QRect(r.left(), r.top() + at, r.width(), n)
                                         : QRect(r.left() + at, r.top(), n, r.height());
            {
                QPainter p(&image_);
                p.setRenderHints(painter->renderHints());
                p.setFont(painter->font());
                p.translate(origin);
                p.setClipRect(piece);
                p.fillRect(piece, background);
                QProxyStyle::drawComplexControl(control, option, &p, widget);
            }
            painter->drawImage(piece.topLeft(), image_, piece.translated(origin));
        }
    }

private:
    mutable QImage image_;
};

}  // namespace

TMapScrollBar::TMapScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
{
    // The bar fills its own background, the window's colour it stood on, so that the pieces start
    // from what lies under the bar and the window need not paint there when the bar changes.
    setAutoFillBackground(true);
    if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) {
        pieces_ = std::make_unique<PieceStyle>(base);
        setStyle(pieces_.get());
    }
}

TMapScrollBar::~TMapScrollBar()
{
    // Back to the application's style before the pieces' style goes.
    if (pieces_)
        setStyle(nullptr);
}

}  // namespace tirnel
