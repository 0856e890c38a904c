// Where charges stand: the rows of an arrangement, and boxes that keep
// inside their area, never overlap and follow what the arrangement says.
#include "blazon/ChargeLayout.h"

#include <gtest/gtest.h>

using namespace qiro::blazon;

namespace {

const QRectF kArea(40, 40, 760, 860);

struct RowsCase {
    int count;
    const char* arrangement;
    QList<int> rows;
};

class Rows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(Rows, FollowTheArrangement)
{
    EXPECT_EQ(ChargeLayout::rows(GetParam().count, QString::fromUtf8(GetParam().arrangement)),
              GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    ChargeLayout, Rows,
    ::testing::Values(RowsCase{1, "", {1}}, RowsCase{3, "", {2, 1}}, RowsCase{3, "1 et 2", {1, 2}},
                      RowsCase{6, "", {3, 2, 1}}, RowsCase{6, "3, 2 et 1", {3, 2, 1}},
                      RowsCase{11, "4, 3 et 4", {4, 3, 4}}, RowsCase{10, "", {4, 3, 2, 1}},
                      RowsCase{3, "en pal", {1, 1, 1}}, RowsCase{2, "l'un sur l'autre", {1, 1}},
                      RowsCase{3, "en fasce", {3}}, RowsCase{16, "", {4, 4, 4, 4}},
                      // Numbers that do not add up to the count are not trusted.
                      RowsCase{4, "2 et 1", {2, 2}}, RowsCase{0, "", {}}));

bool overlap(const QList<QRectF>& boxes)
{
    for (qsizetype i = 0; i < boxes.size(); ++i)
        for (qsizetype j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].intersected(boxes[j]).width() > 0.5 &&
                boxes[i].intersected(boxes[j]).height() > 0.5)
                return true;
    return false;
}

struct FieldCase {
    int count;
    const char* arrangement;
};

class OnField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(OnField, KeepsInsideWithoutOverlap)
{
    const QList<QRectF> boxes =
        ChargeLayout::onField(GetParam().count, QString::fromUtf8(GetParam().arrangement), kArea);
    ASSERT_EQ(boxes.size(), GetParam().count);
    for (const QRectF& b : boxes) {
        EXPECT_TRUE(kArea.adjusted(-1, -1, 1, 1).contains(b)) << b.x() << ',' << b.y();
        EXPECT_GT(b.width(), 20);
    }
    EXPECT_FALSE(overlap(boxes));
}

INSTANTIATE_TEST_SUITE_P(ChargeLayout, OnField,
                         ::testing::Values(FieldCase{1, ""}, FieldCase{3, ""},
                                           FieldCase{3, "en pal"}, FieldCase{3, "en bande"},
                                           FieldCase{3, "en barre"}, FieldCase{5, "en croix"},
                                           FieldCase{5, "en sautoir"}, FieldCase{8, "en orle"},
                                           FieldCase{16, "en orle"}, FieldCase{3, "en chef"},
                                           FieldCase{2, "en pointe"},
                                           FieldCase{3, "2 en chef et 1 en pointe"},
                                           FieldCase{7, "4 en chef et 3 en pointe"},
                                           FieldCase{10, "4, 3, 2 et 1"}, FieldCase{20, ""}));

TEST(ChargeLayout, PlacesEachArrangementWhereItSays)
{
    const auto centre = [](const QRectF& r) { return r.center(); };
    // "en pal": one column; "en fasce": one row.
    const auto pal = ChargeLayout::onField(3, QStringLiteral("en pal"), kArea);
    EXPECT_DOUBLE_EQ(centre(pal[0]).x(), centre(pal[2]).x());
    EXPECT_LT(centre(pal[0]).y(), centre(pal[1]).y());
    const auto fasce = ChargeLayout::onField(3, QStringLiteral("en fasce"), kArea);
    EXPECT_DOUBLE_EQ(centre(fasce[0]).y(), centre(fasce[2]).y());
    // "2 et 1": two above, the third below between them.
    const auto usual = ChargeLayout::onField(3, QString(), kArea);
    EXPECT_DOUBLE_EQ(centre(usual[0]).y(), centre(usual[1]).y());
    EXPECT_GT(centre(usual[2]).y(), centre(usual[0]).y());
    EXPECT_NEAR(centre(usual[2]).x(), kArea.center().x(), 0.5);
    // "en chef" in the top third, "en pointe" in the bottom third.
    for (const QRectF& b : ChargeLayout::onField(3, QStringLiteral("en chef"), kArea))
        EXPECT_LT(b.bottom(), kArea.top() + kArea.height() / 3 + 1);
    for (const QRectF& b : ChargeLayout::onField(2, QStringLiteral("en pointe"), kArea))
        EXPECT_GT(b.top(), kArea.top() + kArea.height() * 2 / 3 - 1);
    // "en bande" runs from the dexter chief down to the sinister base.
    const auto bend = ChargeLayout::onField(3, QStringLiteral("en bande"), kArea);
    EXPECT_LT(centre(bend[0]).x(), centre(bend[2]).x());
    EXPECT_LT(centre(bend[0]).y(), centre(bend[2]).y());
    // "en orle" keeps away from the middle.
    for (const QRectF& b : ChargeLayout::onField(8, QStringLiteral("en orle"), kArea))
        EXPECT_FALSE(b.contains(kArea.center()));
}

TEST(ChargeLayout, AccompanyingChargesLeaveTheOrdinaryFree)
{
    // A fess across the middle third: the charges above and below it.
    const QRectF fess(kArea.left(), kArea.top() + kArea.height() * 0.38, kArea.width(),
                      kArea.height() * 0.2);
    const auto around = ChargeLayout::around(QStringLiteral("fasce"), 3, kArea);
    ASSERT_EQ(around.size(), 3);
    EXPECT_FALSE(overlap(around));
    for (const QRectF& b : around)
        EXPECT_FALSE(b.intersects(fess)) << b.y();
    EXPECT_LT(around[0].bottom(), fess.top()); // two above, one below
    EXPECT_GT(around[2].top(), fess.bottom());
    // A cross: one charge in each canton, none on the arms.
    const auto cantons = ChargeLayout::around(QStringLiteral("croix"), 4, kArea);
    ASSERT_EQ(cantons.size(), 4);
    for (const QRectF& b : cantons)
        EXPECT_FALSE(b.contains(QPointF(kArea.center().x(), b.center().y())));
    // Sixteen: four in each canton, still apart.
    EXPECT_FALSE(overlap(ChargeLayout::around(QStringLiteral("croix"), 16, kArea)));
}

TEST(ChargeLayout, ChargesAlongAnOrdinaryStayOnIt)
{
    const QRectF chief(kArea.left(), kArea.top(), kArea.width(), 230);
    const auto row = ChargeLayout::along(QStringLiteral("chef"), 3, chief, kArea);
    ASSERT_EQ(row.size(), 3);
    for (const QRectF& b : row)
        EXPECT_TRUE(chief.contains(b));
    const QRectF pale(kArea.center().x() - 110, kArea.top(), 220, kArea.height());
    for (const QRectF& b : ChargeLayout::along(QStringLiteral("pal"), 3, pale, kArea))
        EXPECT_TRUE(pale.contains(b));
    EXPECT_EQ(ChargeLayout::along(QStringLiteral("croix"), 1, kArea, kArea).value(0).center(),
              kArea.center());
}

} // namespace
