// Every blazon the register generator can write reads back to the arms it
// was written from: every simple arms its tables allow under the rule of
// tincture, and every one of those that can be a quarter, quartered.
#include "RegisterArms.h"
#include "blazon/BlazonParser.h"

#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::registers;

namespace {

// Shared by both tests: the static local reads the tables only on the first call, and every later
// call returns the same object.
const Tables& tables()
{
    static const Tables t = readTables(QStringLiteral(QIRO_REGISTER_TABLES));
    return t;
}

// Every simple arms of the generator's kinds: a parted field; a plain field
// with charges; an ordinary alone, accompanied, or charged.
QList<Simple> everySimple(const Tables& t, bool forQuarter)
{
    QList<Simple> out;
    const int tinctures = int(t.tinctures.size());
    const auto keep = [&](const Simple& s) {
        if (keepsTheRule(t, s)) out << s;
    };
    // Parted fields are only generated for whole arms, not for quarters. Every ordered pair of
    // tinctures is tried, including a field parted of one tincture with itself, and keep() drops
    // whatever breaks the rule of tincture.
    if (!forQuarter)
        for (int p = 0; p < t.partitions.size(); ++p)
            for (int a = 0; a < tinctures; ++a)
                for (int b = 0; b < tinctures; ++b) {
                    Simple s;
                    s.partition = p;
                    s.t1 = a;
                    s.t2 = b;
                    keep(s);
                }
    for (int f = 0; f < tinctures; ++f) {
        for (int c = 0; c < t.charges.size(); ++c)
            for (int n = 1; n <= 3; ++n)
                for (int ct = 0; ct < tinctures; ++ct) {
                    Simple s;
                    s.field = f;
                    s.role = Role::OnField;
                    s.charge = c;
                    s.count = n;
                    s.chargeTincture = ct;
                    keep(s);
                }
        // A quarter is only ever a plain field with one to three charges, so ordinaries are
        // skipped here.
        if (forQuarter) continue;
        for (int o = 0; o < t.ordinaries.size(); ++o)
            for (int ot = 0; ot < tinctures; ++ot) {
                Simple s;
                s.field = f;
                s.ordinary = o;
                s.ordinaryTincture = ot;
                keep(s);
                // A non-empty two or three entry on the ordinary tells whether it may be
                // accompanied by that many charges.
                const Piece& piece = t.ordinaries[o];
                for (int c = 0; c < t.charges.size(); ++c)
                    for (int ct = 0; ct < tinctures; ++ct) {
                        // s is reused across iterations, so role and count are set again before
                        // each keep().
                        s.charge = c;
                        s.chargeTincture = ct;
                        for (int n : {2, 3})
                            if (!(n == 2 ? piece.two : piece.three).isEmpty()) {
                                s.role = Role::Accompanying;
                                s.count = n;
                                keep(s);
                            }
                        // Only these three ordinaries are charged: one charge on a cross, three on
                        // a fess or pale.
                        if (piece.word == "fasce" || piece.word == "pal" || piece.word == "croix") {
                            s.role = Role::OnOrdinary;
                            s.count = piece.word == "croix" ? 1 : 3;
                            keep(s);
                        }
                    }
            }
    }
    return out;
}

void expectRoundTrip(const Tables& t, const Arms& arms, int& failures)
{
    const QString text = Blazoner(t).blazon(arms);
    const blazon::BlazonReading r = blazon::BlazonParser().read(text);
    // The reading must equal the generator's own description of the arms and also leave nothing
    // unread.
    const bool same = r.arms == describe(t, arms) && r.complete();
    EXPECT_TRUE(same) << text.toStdString() << "\n  read: "
                      << blazon::BlazonParser::describe(r.arms).join(" | ").toStdString()
                      << "\n  unknown: " << r.unknown.join(' ').toStdString();
    // FAIL() only returns from this helper, so each caller also checks failures after the call to
    // stop its loop.
    if (!same && ++failures > 5) FAIL() << "more failures left out";
}

TEST(RegisterRoundTrip, EverySimpleBlazonReadsBackToItsArms)
{
    const Tables& t = tables();
    const QList<Simple> all = everySimple(t, false);
    // Guards against tables that read back nearly empty, which would let the loop pass without
    // testing anything.
    ASSERT_GT(all.size(), 1000);
    int failures = 0;
    for (const Simple& s : all) {
        Arms a;
        a.a = s;
        expectRoundTrip(t, a, failures);
        if (failures > 5) return;
    }
}

TEST(RegisterRoundTrip, EveryQuarterReadsBackInItsPlace)
{
    const Tables& t = tables();
    const QList<Simple> quarters = everySimple(t, true);
    ASSERT_GT(quarters.size(), 100);
    int failures = 0;
    for (qsizetype i = 0; i < quarters.size(); ++i) {
        Arms a;
        a.quartered = true;
        a.a = quarters[i];
        // The second quarter is picked by a fixed stride rather than a nested loop. With 200
        // quarters, index 0 pairs with 3 and index 1 pairs with 10.
        a.b = quarters[(i * 7 + 3) % quarters.size()];
        expectRoundTrip(t, a, failures);
        if (failures > 5) return;
    }
}

} // namespace
