/*
 * Builds the program's icons. When an SVG resource exists, a custom icon engine renders it afresh
 * for every requested size and device pixel ratio; otherwise the icon falls back to fixed PNG
 * resources at 16, 24, 32 and 48 pixels. Modes other than Normal, such as Disabled, are derived
 * from the rendered picture through the application style.
 */
#include "gui/shell/Icons.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace mw::gui {

namespace {

// Renders an SVG at whatever size and scale a widget asks for; disabled and other modes get the
// style's own treatment of the rendered picture.
class SvgIconEngine final : public QIconEngine {
public:
    explicit SvgIconEngine(QString path) : path_(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The target device's pixel ratio decides how many physical pixels to render; without a
        // device the scale is 1.
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        // Logical size times scale gives physical pixels: a 24x24 request at ratio 1.5 renders
        // 36x36.
        const QSize pixels = size * scale;
        QPixmap pixmap(pixels);
        pixmap.fill(Qt::transparent);
        {
            // A new renderer loads the SVG on every call, so nothing is cached. The inner braces
            // end the painter before the pixmap is passed to the style or returned.
            QSvgRenderer renderer(path_);
            QPainter painter(&pixmap);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        }
        // The style step needs a running application and a style; without them the pixmap is
        // returned as rendered for every mode.
        if (mode != QIcon::Normal && qApp != nullptr && QApplication::style() != nullptr) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        // Setting the ratio lets Qt draw the physical pixmap at the logical size that was
        // requested.
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    // The SVG can be rendered at any size, so the requested size is reported back unchanged.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // The sizes the toolbars and menus ask for; any other renders as sharply.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48)};
    }
    QIconEngine* clone() const override { return new SvgIconEngine(path_); }
    QString key() const override { return QStringLiteral("mw-svg"); }

private:
    QString path_;
};

} // namespace

QIcon appIcon(const QString& name) {
    const QString svg = QStringLiteral(":/icons/%1.svg").arg(name);
    // The QIcon takes ownership of the new engine.
    if (QFile::exists(svg))
        return QIcon(new SvgIconEngine(svg));
    QIcon icon;
    for (const int size : {16, 24, 32, 48})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    return icon;
}

QIcon programIcon() {
    return QIcon(new SvgIconEngine(QStringLiteral(":/desktop/matchwright.svg")));
}

} // namespace mw::gui
