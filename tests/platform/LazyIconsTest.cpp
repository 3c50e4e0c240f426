// The application's style with lazily made extension icons: the same
// pictures as the style's own, for those icons and every other.

#include "platform/LazyIcons.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QToolButton>
#include <gtest/gtest.h>

// The icons are compared as 16 by 16 images and by their actual size, taken once from the
// application's own style and once after the lazy icons are put in, for the same five kinds.
TEST(LazyIcons, IconsAreTheStylesOwnAndTheStyleKeepsItsKind)
{
    // Both toolbar extension kinds are here with three others, so the icons that are made lazily
    // and the ones passed straight through are both checked.
    const QStyle::StandardPixmap kinds[] = {QStyle::SP_ToolBarHorizontalExtensionButton,
                                            QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_MessageBoxWarning,
                                            QStyle::SP_DialogOkButton, QStyle::SP_ArrowRight};
    QToolButton button;
    const QString name = QApplication::style()->name();
    std::vector<QImage> before;
    std::vector<QSize> sizes;
    for (const auto kind : kinds) {
        // The same button is passed as the widget each time, so the style sees the same widget
        // before and after.
        const QIcon icon = QApplication::style()->standardIcon(kind, nullptr, &button);
        before.push_back(icon.pixmap(16, 16).toImage());
        sizes.push_back(icon.actualSize(QSize(16, 16)));
    }

    platform::UseLazyExtensionIcons();
    // After the call the application's style must be a QProxyStyle whose base keeps the earlier
    // style's name.
    const auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->baseStyle()->name(), name);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        // A failure is tagged with the kind's enum number.
        SCOPED_TRACE(static_cast<int>(kinds[i]));
        const QIcon icon = QApplication::style()->standardIcon(kinds[i], nullptr, &button);
        EXPECT_FALSE(icon.isNull());
        const QIcon copy = icon;  // a copy makes and shows the same picture
        // The copy is drawn before the original, so a picture made on first use through either
        // handle must match the one recorded before.
        EXPECT_EQ(copy.pixmap(16, 16).toImage(), before[i]);
        EXPECT_EQ(icon.pixmap(16, 16).toImage(), before[i]);
        EXPECT_EQ(icon.actualSize(QSize(16, 16)), sizes[i]);
    }
}
