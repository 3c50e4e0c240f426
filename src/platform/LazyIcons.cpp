#include "platform/LazyIcons.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>
#include <functional>
#include <memory>

namespace platform {
namespace {

// An icon made by a function the first time it is drawn or measured.
class LazyIconEngine final : public QIconEngine {
public:
    explicit LazyIconEngine(std::function<QIcon()> make)
        : m_made(std::make_shared<Made>(Made{std::move(make), {}, false}))
    {
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }
    // Asked when a button takes the icon: answered without making it (the
    // styles give every extension button an icon).
    bool isNull() override { return m_made->done && m_made->icon.isNull(); }

private:
    struct Made {
        std::function<QIcon()> make;
        QIcon icon;
        bool done;
    };
    const QIcon& Icon()
    {
        if (!m_made->done) {
            m_made->icon = m_made->make();
            m_made->done = true;
        }
        return m_made->icon;
    }
    std::shared_ptr<Made> m_made;  // shared by copies: made once
};

class LazyExtensionIconStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        // The widget may be gone when the icon is made; the option is only
        // valid during this call.
        const QPointer<QWidget> from(const_cast<QWidget*>(widget));
        const QPointer<QStyle> base(baseStyle());
        return QIcon(new LazyIconEngine([which, from, base] {
            return base ? base->standardIcon(which, nullptr, from.data()) : QIcon();
        }));
    }
};

} // namespace

void UseLazyExtensionIcons()
{
    QApplication::setStyle(new LazyExtensionIconStyle(QApplication::style()->name()));
}

} // namespace platform
