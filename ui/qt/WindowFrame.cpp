/*
 * Paints a window frame around a finished picture of a dialog's client area and returns the larger
 * picture. The layout is reckoned in logical pixels while the images hold device pixels, and the
 * client's device pixel ratio links the two. Painting runs from back to front: face colour, outer
 * edge, caption bar, caption text, close box and last the client picture. Colours are read from
 * the system colours on each call.
 */
#include "ui/qt/WindowFrame.h"

#include "platform/gdi/Colour.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace pendrake::qt {
namespace {

constexpr int kBorder = kFrameBorder;
constexpr int kCaptionHeight = kFrameCaptionHeight;
constexpr int kCloseBoxWidth = 16;
constexpr int kCloseBoxHeight = 14;

QColor Sys(int index) {
    const DWORD colour = ::GetSysColor(index);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// A raised edge: light on the top and left, dark on the bottom and right.
void RaisedEdge(QPainter& painter, const QRect& rect) {
    painter.setPen(Sys(COLOR_3DHIGHLIGHT));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(Sys(COLOR_3DSHADOW));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

QImage WithWindowFrame(const QImage& client, const QString& caption, bool closeBox) {
    // Measured in the window's pixels; a picture of a high-DPI screen has scale × as many.
    const qreal scale = client.devicePixelRatio();
    const QSize clientSize = (QSizeF(client.size()) / scale).toSize();
    const int width = clientSize.width() + 2 * kBorder;
    const int height = clientSize.height() + 2 * kBorder + kCaptionHeight;
    // With a ratio of 2, a client picture of 400 x 200 pixels measures 200 x 100 here, the frame
    // 206 x 124, and the image made for it 412 x 248.
    QImage framed((QSizeF(width, height) * scale).toSize(), QImage::Format_RGB32);
    // Must be set before the painter opens on the image, so that the painter's coordinates are
    // logical pixels.
    framed.setDevicePixelRatio(scale);
    framed.fill(Sys(COLOR_BTNFACE));
    QPainter painter(&framed);
    RaisedEdge(painter, QRect(0, 0, width, height).adjusted(0, 0, -1, -1));

    // One row less than the caption height: the bar covers rows 3 to 19 and the client starts at
    // 21, which leaves row 20 in the face colour between them.
    const QRect bar(kBorder, kBorder, width - 2 * kBorder, kCaptionHeight - 1);
    painter.fillRect(bar, Sys(COLOR_ACTIVECAPTION));
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Sys(COLOR_CAPTIONTEXT));
    // For a frame 206 wide, bar.right() is 202. With a close box the text ends before 182 and the
    // box starts at 185, so the two cannot touch.
    const int textRight = bar.right() - (closeBox ? kCloseBoxWidth + 4 : 2);
    const QRect textRect(bar.left() + 4, bar.top(), textRight - bar.left() - 4, bar.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(caption, Qt::ElideRight, textRect.width()));
    if (closeBox) {
        const QRect box(bar.right() - kCloseBoxWidth - 1, bar.top() + 2, kCloseBoxWidth,
                        kCloseBoxHeight);
        painter.fillRect(box, Sys(COLOR_BTNFACE));
        RaisedEdge(painter, box.adjusted(0, 0, -1, -1));
        painter.setPen(QPen(Sys(COLOR_BTNTEXT), 1.5));
        // Takes the 16 x 14 box down to 5 x 5 pixels, a square, so both strokes of the cross run
        // at 45 degrees.
        const QRect cross = box.adjusted(5, 4, -6, -5);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.bottomLeft(), cross.topRight());
    }
    // The client picture carries the same ratio as the frame, so its pixels are copied one to one
    // without scaling.
    painter.drawImage(QPoint(kBorder, kBorder + kCaptionHeight), client);
    return framed;
}

} // namespace pendrake::qt
