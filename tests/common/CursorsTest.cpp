// The cursors by name: the retoucher's, and the numbered ones under the
// name of their picture.
#include "Cursors.h"

#include <QPixmap>
#include <gtest/gtest.h>

using qiro::Cursors;

TEST(Cursors, NamedCursorsOfTheRetoucher)
{
    for (const char* base : {"CRRGEL", "CRPOLY", "CRCRAY", "CRBAGU"})
        for (const char* variant : {"T", "P", "M"}) {
            const QString name = QString::fromLatin1(base) + QLatin1String(variant);
            EXPECT_TRUE(Cursors::hasName(name)) << qPrintable(name);
            const QCursor c = Cursors::named(name);
            EXPECT_EQ(c.shape(), Qt::BitmapCursor) << qPrintable(name);
            EXPECT_EQ(c.pixmap().size(), QSize(32, 32)) << qPrintable(name);
        }
    for (const char* closing : {"CRPOLYF", "CRCRAYF"})
        EXPECT_EQ(Cursors::named(closing).shape(), Qt::BitmapCursor) << closing;
    EXPECT_EQ(Cursors::named("CRPIPET").hotSpot(), QPoint(3, 28));
    // A numbered cursor under its picture's name is the same cursor.
    EXPECT_EQ(Cursors::named("QCRAYO").pixmap().toImage(),
              Cursors::cursorFor(62).pixmap().toImage());
    EXPECT_FALSE(Cursors::hasName("CRBAGUF"));
    EXPECT_EQ(Cursors::named("nothing").shape(), Qt::ArrowCursor);
}
