/*
 * Reads typed blazon text into an ArmsDescription and writes a description back as lines. read
 * refuses text over the character limit, tokenises it, and gives the tokens to a Splitter, which
 * cuts off the escutcheon over all, splits a parted field at its part marks and recurses down to
 * the depth limit. Each remaining stretch goes to a Reader, a left-to-right state machine in which
 * each new field, ordinary or charge receives the tinctures, lines, attitudes and details said
 * after it. Words no rule places go, as typed, to the reading's unknown list, and arms needing too
 * many layers are refused after reading.
 */
#include "blazon/BlazonParser.h"

#include <functional>
#include <optional>

namespace qiro::blazon {

namespace {

// The quarter an ordinal or a number names ("1", "1er", "first"…), or 0.
int quarterNumber(const QString& plain)
{
    // Keys are accentless, so a typed "deuxième" matches "deuxieme"; any other word gives 0,
    // meaning no quarter.
    static const QHash<QString, int> words = {
        {QStringLiteral("1"), 1},       {QStringLiteral("1er"), 1},
        {QStringLiteral("1e"), 1},      {QStringLiteral("1st"), 1},
        {QStringLiteral("premier"), 1}, {QStringLiteral("first"), 1},
        {QStringLiteral("2"), 2},       {QStringLiteral("2e"), 2},
        {QStringLiteral("2eme"), 2},    {QStringLiteral("2nd"), 2},
        {QStringLiteral("2d"), 2},      {QStringLiteral("deuxieme"), 2},
        {QStringLiteral("second"), 2},  {QStringLiteral("3"), 3},
        {QStringLiteral("3e"), 3},      {QStringLiteral("3eme"), 3},
        {QStringLiteral("3rd"), 3},     {QStringLiteral("troisieme"), 3},
        {QStringLiteral("third"), 3},   {QStringLiteral("4"), 4},
        {QStringLiteral("4e"), 4},      {QStringLiteral("4eme"), 4},
        {QStringLiteral("4th"), 4},     {QStringLiteral("quatrieme"), 4},
        {QStringLiteral("fourth"), 4},
    };
    return words.value(plain, 0);
}

bool isDigits(const QString& s)
{
    // At most three digits, so toInt cannot overflow and a longer number is never taken as a
    // count.
    if (s.isEmpty() || s.size() > 3) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

// Entries arrive in match order, exact spelling first, so this picks the preferred reading of that
// kind.
const LexiconEntry* firstOf(const QList<const LexiconEntry*>& entries, WordKind kind)
{
    for (const LexiconEntry* e : entries)
        if (e->kind == kind) return e;
    return nullptr;
}

int partitionTinctures(const QString& partition)
{
    // Only the "tiercé" partitions need three field tinctures; every other partition is complete
    // after two.
    return partition.startsWith(QStringLiteral("tiercé")) ? 3 : 2;
}

} // namespace

// One shield's worth of words, read left to right. Every element created
// becomes "the last one": the tinctures, lines, attitudes and details that
// follow belong to it, as they do in a blazon.
class BlazonParser::Reader {
public:
    // fieldGiven: the words belong to a shield whose field is already said
    // (the pieces over all the parts of a parted field).
    Reader(const BlazonLexicon& lexicon, const QList<BlazonToken>& tokens, QStringList& unknown,
           bool fieldGiven = false)
        : lexicon_(lexicon), t_(tokens), unknown_(unknown), fieldGiven_(fieldGiven)
    {
    }

    // Used when one stretch holds a whole shield; finish settles what is still pending.
    Shield read(qsizetype from, qsizetype to)
    {
        range(from, to);
        return finish();
    }

    // The words of one stretch of the text; a shield may be said in several.
    void range(qsizetype from, qsizetype to)
    {
        // i_ is a member so that the helpers see the position; every branch moves it on by at
        // least one token.
        for (i_ = from; i_ < to;) {
            const BlazonToken& tok = t_[i_];
            if (tok.separator()) {
                // Details listed with commas wait for the tincture they share.
                if (details_.isEmpty() || tok.key != QLatin1String(",") ||
                    !tinctureFollows(i_ + 1, to, true))
                    endDetails();
                // A separator also drops a pending count and plural article, so "trois, …" carries
                // no number past the comma.
                count_ = 0;
                pluralArticle_ = false;
                ++i_;
                continue;
            }
            const BlazonLexicon::Match m = lexicon_.match(t_, i_);
            // A match running past the stretch end is refused so words of the next part are never
            // taken; then a number of up to three digits becomes the count for the next element
            // and any other word is reported.
            if (m.length == 0 || i_ + m.length > to) {
                if (isDigits(tok.key)) {
                    count_ = tok.key.toInt();
                } else {
                    unplaced(i_, 1);
                }
                ++i_;
                continue;
            }
            const qsizetype at = i_;
            i_ += m.length;
            take(m.entries, at, m.length, to);
        }
        // Details still waiting at the end of the stretch become attitudes or are reported.
        endDetails();
    }

    Shield finish()
    {
        endDetails();
        // An arrangement said before any charge and never claimed is reported with the words it
        // was typed as.
        if (!arrangement_.isEmpty()) unplaced(arrangementAt_.first, arrangementAt_.second);
        arrangement_.clear();
        return s_;
    }

private:
    // Seme: the strewn charge, whose attitudes are said but not drawn.
    enum class Last { None, Field, Ordinary, Charge, Seme };

    bool fieldStarted() const
    {
        // fieldGiven_ makes the field count as begun and complete, so the first tincture goes to
        // the pieces rather than to a field.
        return fieldGiven_ || !s_.field.partition.isEmpty() || !s_.field.tinctures.isEmpty();
    }
    bool fieldComplete() const
    {
        if (fieldGiven_) return true;
        if (s_.field.partition.isEmpty()) return !s_.field.tinctures.isEmpty();
        // Example: "tiercé en pal" with two tinctures is still incomplete, so a third tincture
        // goes to the field too.
        return s_.field.tinctures.size() >= partitionTinctures(s_.field.partition);
    }

    // A phrase is reported as one entry, as typed ("d'or").
    void unplaced(qsizetype at, qsizetype n)
    {
        QString phrase;
        for (qsizetype k = at; k < at + n; ++k) {
            // Words are joined with spaces except after an elided word, so the tokens "d'" and
            // "or" report as "d'or".
            if (!phrase.isEmpty() && !phrase.endsWith(QLatin1Char('\'')))
                phrase += QLatin1Char(' ');
            phrase += t_[k].text;
        }
        unknown_ << phrase;
    }

    // Whether a tincture follows, after "de"/"of" (details: "armé de gueules",
    // "armed and langued azure").
    bool tinctureFollows(qsizetype j, qsizetype to, bool acrossCommas = false) const
    {
        // Walks over details, "de", "et" and, when asked, commas until a tincture; "de même"
        // counts as one because it repeats a tincture, and any other or unknown word gives false.
        while (j < to) {
            // "armé, lampassé et couronné d'or": commas between the parts.
            if (acrossCommas && t_[j].key == QLatin1String(",")) {
                ++j;
                continue;
            }
            const BlazonLexicon::Match m = lexicon_.match(t_, j);
            if (m.length == 0) return false;
            if (firstOf(m.entries, WordKind::Tincture)) return true;
            const LexiconEntry* c = firstOf(m.entries, WordKind::Connector);
            const LexiconEntry* d = firstOf(m.entries, WordKind::Detail);
            if (!d &&
                !(c && (c->french == QLatin1String("de") || c->french == QLatin1String("et") ||
                        c->french == QStringLiteral("de même"))))
                return false;
            if (c && c->french == QStringLiteral("de même")) return true;
            j += m.length;
        }
        return false;
    }

    const LexiconEntry* choose(const QList<const LexiconEntry*>& e, qsizetype next,
                               qsizetype to) const
    {
        // Before the field is begun, a partition or tincture reading wins over every other kind.
        if (!fieldStarted()) {
            for (const LexiconEntry* x : e)
                if (x->kind == WordKind::Partition || x->kind == WordKind::Tincture) return x;
        }
        // "une hache emmanchée d'or": a part of a charge in its tincture.
        const LexiconEntry* line = firstOf(e, WordKind::Line);
        // A word both line and detail after a charge is a detail when a tincture follows;
        // otherwise, right after an ordinary or a partitioned field, its line reading wins.
        if (line && last_ == Last::Charge && firstOf(e, WordKind::Detail) &&
            tinctureFollows(next, to))
            return firstOf(e, WordKind::Detail);
        // "parti emmanché", "à la fasce bretessée": a line follows its piece.
        if (line &&
            (last_ == Last::Ordinary || (last_ == Last::Field && !s_.field.partition.isEmpty())))
            return line;
        const LexiconEntry* detail = firstOf(e, WordKind::Detail);
        const LexiconEntry* attitude = firstOf(e, WordKind::Attitude);
        // After a charge, a word both line and attitude but not detail is an attitude of the
        // charge.
        if (line && attitude && last_ == Last::Charge && !detail) return attitude;
        // A word both arrangement and attitude is an attitude only after a single charge; after a
        // group of several it arranges them.
        const LexiconEntry* arrangement = firstOf(e, WordKind::Arrangement);
        // "lion armé de gueules" gives a detail, "lion couronné" with no tincture after it an
        // attitude.
        if (detail && attitude) return tinctureFollows(next, to) ? detail : attitude;
        // "trois croix", "chargé de trois sautoirs": couped pieces, charges.
        const LexiconEntry* charge = firstOf(e, WordKind::Charge);
        // A word both ordinary and charge is a charge when a count above one precedes it or while
        // charges are borne on a host.
        if (charge && firstOf(e, WordKind::Ordinary) && (count_ > 1 || !on_.isEmpty()))
            return charge;
        if (arrangement && attitude)
            return last_ == Last::Charge && s_.charges.last().count == 1 ? attitude : arrangement;
        // The fallback takes the first reading that is not a partition; only an all-partition
        // match reaches the next line, and take then reports it once the field has begun.
        for (const LexiconEntry* x : e)
            if (x->kind != WordKind::Partition) return x;
        return e.first();
    }

    void take(const QList<const LexiconEntry*>& entries, qsizetype at, int length, qsizetype to)
    {
        // The token right after the phrase is where tinctureFollows starts looking.
        const LexiconEntry* e = choose(entries, at + length, to);
        // "aux", "des", "les": the charge that follows is plural.
        if (e->kind == WordKind::Connector && length == 1) {
            const QString& w = t_[at].plain;
            if (w == QLatin1String("aux") || w == QLatin1String("des") || w == QLatin1String("les"))
                pluralArticle_ = true;
        }
        // "a": the French "à" and the English article at once.
        const LexiconEntry* one = firstOf(entries, WordKind::Number);
        // When the chosen "à" also reads as a number, both apply: the connector's resets, then a
        // count of one for the next element.
        if (e->kind == WordKind::Connector && e->french == QStringLiteral("à") && one) {
            connector(*e, at, length);
            count_ = 1;
            return;
        }
        // Any other kind of word closes pending details first, while last_ still names the old
        // charge, so "couronné" before a new charge stays on the earlier one.
        if (e->kind != WordKind::Detail && e->kind != WordKind::Connector &&
            e->kind != WordKind::Tincture)
            endDetails();
        switch (e->kind) {
        case WordKind::Tincture:
            tincture(e->french, at, length);
            break;
        case WordKind::Partition:
            // A partition once the field has begun is reported, not placed.
            if (fieldStarted()) {
                unplaced(at, length);
            } else {
                s_.field.partition = e->french;
                last_ = Last::Field;
            }
            break;
        case WordKind::Ordinary: {
            Ordinary o;
            o.name = e->french;
            // No count means one; both the count and the plural article are then spent.
            o.count = count_ > 0 ? count_ : 1;
            s_.ordinaries << o;
            last_ = Last::Ordinary;
            count_ = 0;
            pluralArticle_ = false;
            break;
        }
        case WordKind::Charge:
            charge(e->french, at, length);
            break;
        case WordKind::Line:
            // A line goes to the latest ordinary, else to a partitioned field, else joins the last
            // charge's attitude words.
            if (last_ == Last::Ordinary) {
                append(s_.ordinaries.last().line, e->french);
            } else if (last_ == Last::Field && !s_.field.partition.isEmpty()) {
                append(s_.field.line, e->french);
            } else if (last_ == Last::Charge) {
                append(s_.charges.last().attitude, e->french);
            } else {
                unplaced(at, length);
            }
            break;
        case WordKind::Attitude:
            // Attitudes of a strewn charge are accepted and dropped, not reported.
            if (last_ == Last::Seme) break;
            if (last_ == Last::Charge) {
                append(s_.charges.last().attitude, e->french);
            } else {
                unplaced(at, length);
            }
            break;
        case WordKind::Detail:
            // Details wait in details_ until a tincture or endDetails decides where they go.
            if (last_ == Last::Charge || last_ == Last::Ordinary)
                details_ << PendingDetail{e->french, at, length};
            else
                unplaced(at, length);
            break;
        case WordKind::Arrangement:
            arrangement(e->french, at, length);
            break;
        case WordKind::Number:
            // Number entries keep their count as digits in their French form.
            count_ = e->french.toInt();
            break;
        case WordKind::Connector:
            connector(*e, at, length);
            break;
        }
    }

    static void append(QString& to, const QString& word)
    {
        // The field is a space-separated word list; a word already in it is not added again.
        if (to.split(QLatin1Char(' ')).contains(word)) return;
        if (!to.isEmpty()) to += QLatin1Char(' ');
        to += word;
    }

    void tincture(const QString& word, qsizetype at, int length)
    {
        // State 1 is the tincture of a charge strewn over a piece: it is reported and the state
        // ends.
        if (pieceSeme_ == 1) {
            unplaced(at, length);
            pieceSeme_ = 0;
            return;
        }
        seen_ << word;
        // After "semé", the first charge named becomes the field's strewn charge and the first
        // tincture after it that charge's tincture, once.
        if (seme_ && !s_.field.seme.isEmpty() && s_.field.semeTincture.isEmpty()) {
            s_.field.semeTincture = word;
            seme_ = false;
            return;
        }
        // Tinctures go to the field until it holds as many as its partition needs.
        if (!fieldComplete()) {
            // "barry of six argent and azure": the pieces before the tinctures.
            if (count_ > 1 && !s_.field.partition.isEmpty() && s_.field.tinctures.isEmpty() &&
                s_.field.pieces == 0)
                s_.field.pieces = count_;
            // The count is spent whether or not it became the number of pieces.
            count_ = 0;
            s_.field.tinctures << word;
            if (last_ == Last::None) last_ = Last::Field;
            return;
        }
        // Waiting details take this tincture and are recorded on the last charge; nothing else in
        // the shield receives it.
        if (!details_.isEmpty()) {
            for (const PendingDetail& d : std::as_const(details_)) {
                if (last_ == Last::Charge) s_.charges.last().details << Detail{d.part, word};
            }
            details_.clear();
            // "au lion couronné de gueules": the lion is of gueules too.
            if (last_ == Last::Charge && s_.charges.last().tincture.isEmpty()) fillTinctures(word);
            return;
        }
        // The first tincture after an ordinary colours it and every element still uncoloured;
        // after "sur", that ordinary becomes the host of the charges that follow.
        if (last_ == Last::Ordinary && s_.ordinaries.last().tincture.isEmpty()) {
            fillTinctures(word);
            if (hostNext_) {
                on_ = s_.ordinaries.last().name;
                accompanying_ = false;
                hostNext_ = false;
            }
            return;
        }
        if (last_ == Last::Charge && s_.charges.last().tincture.isEmpty()) {
            fillTinctures(word);
            if (hostNext_) {
                on_ = s_.charges.last().name;
                hostNext_ = false;
            }
            return;
        }
        // A tincture with nothing left to colour is reported.
        unplaced(at, length);
    }

    // Every element still without a tincture takes the next one said: "une
    // étoile et un croissant d'or", "a fess between six crosses crosslet or".
    void fillTinctures(const QString& word)
    {
        // Example: in "une étoile et un croissant d'or" both groups are still uncoloured when "or"
        // comes, so both take it.
        for (Ordinary& o : s_.ordinaries)
            if (o.tincture.isEmpty()) o.tincture = word;
        for (ChargeGroup& c : s_.charges)
            if (c.tincture.isEmpty()) c.tincture = word;
    }

    // Whether the words of a charge are a plural ("léopards", "fleurs de
    // lys", "lions"), against the French singular of the lexicon.
    bool pluralWords(const QString& name, qsizetype at, int length) const
    {
        // The first word without its final "s" or "x" must still name the
        // charge: "lions", "fleurs de lys", but not "lis" or "cross".
        const QString typed = t_[at].plain;
        // Example: "lions" ends in "s" and "lion" names the charge, so it is plural; "cross" ends
        // in "ss" and "lis" leaves "li", so neither is.
        if (typed.size() < 3 || typed.endsWith(QLatin1String("ss")) ||
            !(typed.endsWith(QLatin1Char('s')) || typed.endsWith(QLatin1Char('x'))))
            return false;
        QString bare = typed.chopped(1);
        // A word in "aux" is tried as its singular in "al": "chevaux" gives "cheval".
        if (typed.endsWith(QLatin1String("aux"))) bare = typed.chopped(3) + QStringLiteral("al");
        for (qsizetype k = at + 1; k < at + length; ++k)
            bare += QLatin1Char(' ') + t_[k].plain;
        const QList<BlazonToken> words = BlazonLexicon::tokens(bare);
        const BlazonLexicon::Match m = lexicon_.match(words, 0);
        // The bare words must match wholly as one phrase; otherwise only the final letter is
        // dropped, for a single word: "châteaux" gives "château".
        if (m.length != words.size()) {
            // "chevaux", "châteaux": the plural in "x" of a word in "l" or "u".
            const QString eau = typed.chopped(1);
            const QList<BlazonToken> other = BlazonLexicon::tokens(eau);
            const BlazonLexicon::Match n = lexicon_.match(other, 0);
            const LexiconEntry* c = firstOf(n.entries, WordKind::Charge);
            return n.length == 1 && length == 1 && c && c->french == name;
        }
        const LexiconEntry* c = firstOf(m.entries, WordKind::Charge);
        return c && c->french == name;
    }

    // The English roundels name their tincture.
    static QString impliedTincture(const QString& typed)
    {
        static const QHash<QString, QString> roundels = {
            {QStringLiteral("bezant"), QStringLiteral("or")},
            {QStringLiteral("plate"), QStringLiteral("argent")},
            {QStringLiteral("torteau"), QStringLiteral("gueules")},
            {QStringLiteral("hurt"), QStringLiteral("azur")},
            {QStringLiteral("pellet"), QStringLiteral("sable")},
            {QStringLiteral("ogress"), QStringLiteral("sable")},
            {QStringLiteral("pomme"), QStringLiteral("sinople")},
            {QStringLiteral("golpe"), QStringLiteral("pourpre")},
        };
        QString w = typed;
        // Endings are tried in order, each only while the word is not yet a roundel and the
        // shortened word is: "bezants" gives "bezant", hence "or".
        for (const QString& end : {QStringLiteral("es"), QStringLiteral("x"), QStringLiteral("s")})
            if (!roundels.contains(w) && w.endsWith(end) &&
                roundels.contains(w.chopped(end.size())))
                w.chop(end.size());
        // Words that are no roundel give an empty tincture, left to be said later.
        return roundels.value(w);
    }

    void charge(const QString& name, qsizetype at, int length)
    {
        // State 2 is the charge strewn over a piece: it is reported, and its tincture is awaited
        // next.
        if (pieceSeme_ == 2) {
            unplaced(at, length);
            pieceSeme_ = 1;
            return;
        }
        // After "semé", the first charge named becomes the field's strewn charge instead of a
        // group.
        if (seme_ && s_.field.seme.isEmpty()) {
            s_.field.seme = name;
            last_ = Last::Seme;
            count_ = 0;
            return;
        }
        ChargeGroup g;
        // A plural without a number is a pair: "aux léopards l'un sur
        // l'autre", "aux bars adossés".
        g.count = count_ > 0 ? count_ : (pluralArticle_ || pluralWords(name, at, length)) ? 2 : 1;
        pluralArticle_ = false;
        // Only a single-word charge can imply its tincture, as the English roundels do.
        if (length == 1) g.tincture = impliedTincture(t_[at].plain);
        g.name = name;
        // on_ and accompanying_ outlive this charge until a connector changes them, so every group
        // after "chargé de" lies on the same host.
        g.on = on_;
        g.accompanying = accompanying_ && on_.isEmpty();
        // An arrangement said before the charge moves onto it and is no longer pending.
        g.arrangement = arrangement_;
        arrangement_.clear();
        s_.charges << g;
        last_ = Last::Charge;
        count_ = 0;
    }

    void arrangement(const QString& word, qsizetype at, int length)
    {
        // Where the first arrangement word before a charge stood, so finish can report it as
        // typed.
        if (last_ != Last::Charge && arrangement_.isEmpty()) arrangementAt_ = {at, length};
        QString& a = last_ == Last::Charge ? s_.charges.last().arrangement : arrangement_;
        if (count_ > 0) {
            // "deux en chef et une en pointe"
            if (!a.isEmpty()) a += QStringLiteral(" et ");
            a += QString::number(count_) + QLatin1Char(' ') + word;
            count_ = 0;
        } else if (a.isEmpty()) {
            a = word;
        } else {
            a += QLatin1Char(' ') + word;
        }
    }

    void connector(const LexiconEntry& e, qsizetype at, int length)
    {
        const QString& c = e.french;
        if (c == QStringLiteral("à")) {
            endDetails();
            // "à" starts a new element on the field, ending "chargé" or "accompagné"; a host
            // announced by "sur" is kept.
            if (!hostNext_) on_.clear();
            accompanying_ = false;
        } else if (c == QStringLiteral("chargé")) {
            endDetails();
            // "chargé" makes the last ordinary or charge the host of the charges that follow; with
            // neither, it is reported.
            if (last_ == Last::Ordinary) {
                on_ = s_.ordinaries.last().name;
            } else if (last_ == Last::Charge) {
                on_ = s_.charges.last().name;
            } else {
                unplaced(at, length);
                return;
            }
            accompanying_ = false;
            count_ = 0;
        } else if (c == QStringLiteral("accompagné")) {
            endDetails();
            on_.clear();
            accompanying_ = true;
            count_ = 0;
        } else if (c == QStringLiteral("pièce")) {
            // "fascé d'or et d'azur de six pièces"; "de seize rais"
            if (last_ == Last::Field && count_ > 0) s_.field.pieces = count_;
            count_ = 0;
        } else if (c == QLatin1String("sur")) {
            // "sur": the next ordinary or charge to take a tincture becomes the host.
            hostNext_ = true;
        } else if (c == QStringLiteral("semé")) {
            // Strewn over a piece ("au chef semé de …"): not drawn, so told.
            if (last_ == Last::Ordinary || last_ == Last::Charge) {
                unplaced(at, length);
                pieceSeme_ = 2;
                return;
            }
            // The next charge named becomes the field's strewn charge.
            seme_ = true;
        } else if (c == QStringLiteral("fleurdelisé")) {
            seme_ = true;
            // The strewn charge is set at once, so the next tincture becomes its tincture.
            s_.field.seme = QStringLiteral("fleur de lys");
        } else if (c == QStringLiteral("de même")) {
            // "de même" repeats the last tincture said, wherever it went.
            if (seen_.isEmpty())
                unplaced(at, length);
            else
                tincture(seen_.last(), at, length);
        } else if (c == QLatin1String("du champ")) {
            // "du champ" repeats the field's first tincture.
            if (s_.field.tinctures.isEmpty())
                unplaced(at, length);
            else
                tincture(s_.field.tinctures.first(), at, length);
        } else if (c == QLatin1String("du premier") || c == QLatin1String("du second")) {
            // The first or second distinct tincture in the order said: with "azur", "or", "azur"
            // seen, "du premier" is azur and "du second" or.
            QStringList distinct;
            for (const QString& s : std::as_const(seen_))
                if (!distinct.contains(s)) distinct << s;
            const qsizetype n = c == QLatin1String("du premier") ? 0 : 1;
            if (n < distinct.size())
                tincture(distinct[n], at, length);
            else
                unplaced(at, length);
        }
        // The other joining words ("de", "et", "le", "rangé", "brochant"…)
        // carry nothing of their own.
    }

    // Details that never met their tincture are attitudes ("couronné").
    void endDetails()
    {
        for (const PendingDetail& d : std::as_const(details_)) {
            // Only a last charge keeps such words as attitudes; otherwise they are reported.
            if (last_ == Last::Charge)
                append(s_.charges.last().attitude, d.part);
            else
                unplaced(d.at, d.length);
        }
        details_.clear();
    }

    struct PendingDetail {
        QString part;
        qsizetype at;
        int length;
    };

    const BlazonLexicon& lexicon_;
    const QList<BlazonToken>& t_;
    QStringList& unknown_;
    qsizetype i_ = 0;
    // The shield being built; finish returns it.
    Shield s_;
    Last last_ = Last::None;
    // The number said before the next element, 0 when none.
    int count_ = 0;
    // The name of the piece the next charges lie on; empty when they lie on the field.
    QString on_;
    bool accompanying_ = false;
    bool fieldGiven_ = false;
    bool pluralArticle_ = false;
    int pieceSeme_ = 0; // 2: the strewn charge, 1: its tincture, still to tell
    bool hostNext_ = false;
    bool seme_ = false;
    QString arrangement_; // said before its charges ("chargé en cœur d'une coquille")
    std::pair<qsizetype, int> arrangementAt_;
    QList<PendingDetail> details_;
    // Every tincture placed, in order and with repeats, for "de même", "du premier" and "du
    // second".
    QStringList seen_;
};

BlazonParser::BlazonParser(const BlazonLexicon& lexicon) : lexicon_(lexicon) {}

namespace {

// The quarters a mark names and the token where the part's own words begin.
struct QuarterMark {
    QList<int> quarters;
    qsizetype end = 0;
};

// "aux 1 et 4", "au 2", "1 and 4", "1st and 4th", "in the first" at token
// at, followed by the part's own words (not by the end or a separator: "2
// et 1" after a list of charges is an arrangement).
std::optional<QuarterMark> quarterMark(const QList<BlazonToken>& t, qsizetype at, qsizetype to)
{
    qsizetype j = at;
    // Leading "au", "aux", "in" and "the" are skipped.
    while (j < to && (t[j].plain == QLatin1String("au") || t[j].plain == QLatin1String("aux") ||
                      t[j].plain == QLatin1String("in") || t[j].plain == QLatin1String("the")))
        ++j;
    QuarterMark m;
    while (j < to) {
        const int q = quarterNumber(t[j].plain);
        if (q == 0) break;
        m.quarters << q;
        ++j;
        // A joining word is taken only when another quarter number follows it, so "1 et 4" gives 1
        // and 4 while the "et" in "2 et lion" stays with the part.
        if (j + 1 < to &&
            (t[j].plain == QLatin1String("et") || t[j].plain == QLatin1String("and") ||
             t[j].plain == QLatin1String(",")) &&
            quarterNumber(t[j + 1].plain) != 0)
            ++j;
    }
    // "in the first quarter", "au premier quartier"
    if (!m.quarters.isEmpty() && j < to &&
        (t[j].plain == QLatin1String("quarter") || t[j].plain == QLatin1String("quartier") ||
         t[j].plain == QLatin1String("part") || t[j].plain == QLatin1String("partie")))
        ++j;
    // Example: "aux 1 et 4 d'or" gives quarters 1 and 4 with words from "d'"; "au 2" followed by
    // "," or by the end gives none.
    if (m.quarters.isEmpty() || j >= to || t[j].separator()) return std::nullopt;
    m.end = j;
    return m;
}

} // namespace

int partsOf(const QString& partition)
{
    // The parts each partition divides into; any other name gives 0, so the field is read whole.
    static const QHash<QString, int> parts = {
        {QStringLiteral("parti"), 2},           {QStringLiteral("coupé"), 2},
        {QStringLiteral("tranché"), 2},         {QStringLiteral("taillé"), 2},
        {QStringLiteral("chaussé"), 2},         {QStringLiteral("tiercé en pal"), 3},
        {QStringLiteral("tiercé en fasce"), 3}, {QStringLiteral("tiercé en bande"), 3},
        {QStringLiteral("tiercé en barre"), 3}, {QStringLiteral("tiercé en pairle"), 3},
        {QStringLiteral("écartelé"), 4},        {QStringLiteral("écartelé en sautoir"), 4},
        {QStringLiteral("gironné"), 8},
    };
    return parts.value(partition, 0);
}

// Splits a shield's words into its parts ("au 1 …, au 2 …"), the pieces
// over all of them ("brochant sur le tout") and the escutcheon over all
// ("sur le tout …"), each read in turn; parts are split again, down to the
// depth limit.
class BlazonParser::Splitter {
public:
    Splitter(const BlazonLexicon& lexicon, const QList<BlazonToken>& t, QStringList& unknown)
        : lexicon_(lexicon), t_(t), unknown_(unknown)
    {
    }

    bool tooDeep = false;

    Shield shield(qsizetype from, qsizetype to, int depth)
    {
        // Depth is 1 for the whole text; passing kMaxDepth sets tooDeep and returns an empty
        // shield, which read discards.
        if (depth > BlazonLimits::kMaxDepth) {
            tooDeep = true;
            return {};
        }
        // The escutcheon over all: "sur le tout …", "overall an escutcheon …".
        Shield overall;
        bool hasOverall = false;
        qsizetype end = to;
        for (qsizetype k = from; k < to; ++k) {
            const BlazonLexicon::Match m = lexicon_.match(t_, k);
            const LexiconEntry* c = firstOf(m.entries, WordKind::Connector);
            if (!c) continue;
            // "sur le tout" counts only after at least one word and not after "brochant", whose
            // phrase byParts reads as pieces over all.
            const bool surLeTout = c->french == QLatin1String("le tout") && k > from &&
                                   t_[k - 1].plain != QLatin1String("brochant") &&
                                   t_[k].plain == QLatin1String("sur");
            qsizetype body = k + m.length;
            bool english = false;
            // English "overall" or "over" read as "brochant" start an escutcheon only when
            // "escutcheon" or "inescutcheon" follows, after optional articles.
            if (c->french == QLatin1String("brochant") &&
                (t_[k].plain == QLatin1String("overall") || t_[k].plain == QLatin1String("over"))) {
                // "overall an escutcheon azure …"
                qsizetype j = body;
                while (j < to &&
                       (t_[j].plain == QLatin1String("an") || t_[j].plain == QLatin1String("a")))
                    ++j;
                if (j < to && (t_[j].plain == QLatin1String("escutcheon") ||
                               t_[j].plain == QLatin1String("inescutcheon"))) {
                    body = j + 1;
                    english = true;
                }
            }
            if (!surLeTout && !english) continue;
            // Its words run to the end of the shield's words.
            if (body < to) {
                // The escutcheon's words are read as a shield of their own, one level deeper; with
                // no words after the phrase, no escutcheon is added but the main shield still ends
                // there.
                overall = shield(body, to, depth + 1);
                hasOverall = true;
            }
            end = k;
            // Separators and one "et" or "and" just before the phrase are left out: in "… d'azur
            // et sur le tout …" the main shield ends at "azur".
            while (end > from && t_[end - 1].separator())
                --end;
            if (end > from && (t_[end - 1].plain == QLatin1String("et") ||
                               t_[end - 1].plain == QLatin1String("and")))
                --end;
            // Only the first such phrase counts; any later one lies within the escutcheon's words.
            break;
        }
        Shield s = parted(from, end, depth);
        if (hasOverall) s.overall.push_back(std::move(overall));
        return s;
    }

private:
    Shield parted(qsizetype from, qsizetype to, int depth)
    {
        qsizetype first = from;
        // Leading separators are skipped to find the partition word.
        while (first < to && t_[first].separator())
            ++first;
        const BlazonLexicon::Match head = lexicon_.match(t_, first);
        const LexiconEntry* partition = firstOf(head.entries, WordKind::Partition);
        const int n = partition ? partsOf(partition->french) : 0;
        // Only a partition with a known part count followed, after its lines, by a quarter mark is
        // split into parts; "parti d'or et d'azur" is read whole as a field.
        if (n > 0) {
            // The partition, its line, then a mark.
            qsizetype j = first + head.length;
            for (;;) {
                while (j < to && t_[j].separator())
                    ++j;
                const BlazonLexicon::Match m = lexicon_.match(t_, j);
                if (m.length > 0 && firstOf(m.entries, WordKind::Line)) {
                    j += m.length;
                    continue;
                }
                break;
            }
            if (j < to && quarterMark(t_, j, to)) return byParts(from, j, to, n, depth);
        }
        Reader reader(lexicon_, t_, unknown_);
        return reader.read(from, to);
    }

    // The part marks from firstMark on; the words before are the partition's.
    Shield byParts(qsizetype from, qsizetype firstMark, qsizetype to, int n, int depth)
    {
        // Parts blazoned with ";" between them keep "," for their own
        // words (and their own parts).
        bool semicolons = false;
        // Any ";" after the first mark makes ";" and "." the part boundaries.
        for (qsizetype k = firstMark; k < to; ++k)
            if (t_[k].key == QLatin1String(";")) semicolons = true;
        const auto strongSeparator = [&](qsizetype k) {
            return semicolons ? t_[k].key == QLatin1String(";") || t_[k].key == QLatin1String(".")
                              : t_[k].separator();
        };
        Reader head(lexicon_, t_, unknown_);
        Shield s = head.read(from, firstMark);
        // The head reading keeps the partition, its lines and anything said before the first mark;
        // its tinctures are cleared because the parts carry their own.
        s.field.tinctures.clear();
        // One shield per part; a part never marked stays empty.
        s.parts.resize(size_t(n));
        QList<bool> said(n, false);
        QList<std::pair<qsizetype, qsizetype>> over; // "brochant sur le tout" stretches
        std::optional<QuarterMark> mark = quarterMark(t_, firstMark, to);
        while (mark) {
            // This mark's parts are taken: a later mark naming them again
            // belongs to this part's own parts.
            QList<int> taken;
            for (int q : std::as_const(mark->quarters))
                if (q <= n && !said[q - 1]) {
                    said[q - 1] = true;
                    taken << q;
                }
            qsizetype end = mark->end;
            std::optional<QuarterMark> next;
            // The next mark of a part not yet said: after ";" when the parts
            // are parted so, else after any separator.
            for (const bool strong : {true, false}) {
                if (!strong && !semicolons) break;
                for (end = mark->end; end < to; ++end) {
                    if (strong ? !strongSeparator(end) : !t_[end].separator()) continue;
                    qsizetype k = end;
                    while (k < to && t_[k].separator())
                        ++k;
                    // A mark counts only if all its quarters are in range and unsaid; otherwise
                    // the search goes on, since such a mark names the current part's own parts.
                    if ((next = quarterMark(t_, k, to))) {
                        bool fresh = true;
                        for (int q : std::as_const(next->quarters))
                            if (q > n || said[q - 1]) fresh = false;
                        if (fresh) break;
                        next.reset();
                    }
                }
                if (next) break;
            }
            // The last part's words end where the pieces over all begin.
            qsizetype partEnd = end;
            // On the last mark, the stretch ends at the first separator after which a "brochant"
            // phrase follows; the rest becomes pieces over all parts.
            if (!next) {
                for (qsizetype k = mark->end; k < end; ++k) {
                    if (!strongSeparator(k) && !t_[k].separator()) continue;
                    const qsizetype after = k + 1;
                    if (after >= end) break;
                    if (overAll(after, end)) {
                        partEnd = k;
                        over.append({after, end});
                        break;
                    }
                }
            }
            // Each part is read one level deeper, and the same shield is copied into every quarter
            // the mark takes, as in "aux 1 et 4".
            const Shield part = shield(mark->end, partEnd, depth + 1);
            for (int q : std::as_const(taken))
                s.parts[size_t(q - 1)] = part;
            // A mark that takes no part is reported as its numbers.
            if (taken.isEmpty()) {
                QStringList numbers;
                for (int q : std::as_const(mark->quarters))
                    numbers << QString::number(q);
                unknown_ << numbers.join(QLatin1Char(' '));
            }
            mark = next;
        }
        for (const auto& [a, b] : std::as_const(over)) {
            // fieldGiven is set so these tinctures colour the pieces; they are appended after the
            // head's own pieces.
            Reader reader(lexicon_, t_, unknown_, true);
            const Shield o = reader.read(a, b);
            s.ordinaries << o.ordinaries;
            s.charges << o.charges;
        }
        return s;
    }

    // Whether the words from `from` say pieces over all ("à la bande …
    // brochant sur le tout", "over all a bend …").
    bool overAll(qsizetype from, qsizetype to) const
    {
        for (qsizetype k = from; k < to; ++k) {
            if (t_[k].separator()) return false;
            const BlazonLexicon::Match m = lexicon_.match(t_, k);
            const LexiconEntry* c = firstOf(m.entries, WordKind::Connector);
            if (c && c->french == QLatin1String("brochant")) return true;
            // A multi-word phrase is skipped whole so none of its words is matched alone.
            if (m.length > 1) k += m.length - 1;
        }
        return false;
    }

    const BlazonLexicon& lexicon_;
    const QList<BlazonToken>& t_;
    QStringList& unknown_;
};

BlazonReading BlazonParser::read(const QString& text) const
{
    BlazonReading r;
    // Over the limit nothing is tokenised; the reading is empty but for its refusal.
    if (text.size() > BlazonLimits::kMaxCharacters) {
        r.refusal = BlazonLimits::Refusal::TooLong;
        return r;
    }
    const QList<BlazonToken> t = BlazonLexicon::tokens(text);
    for (const BlazonToken& tok : t)
        if (!tok.separator()) ++r.words;

    Splitter splitter(lexicon_, t, r.unknown);
    Shield s = splitter.shield(0, t.size(), 1);
    if (splitter.tooDeep) {
        // A too-deep text discards everything, the unknown words and the word count included.
        r = BlazonReading();
        r.refusal = BlazonLimits::Refusal::TooDeep;
        return r;
    }
    // Quartered arms keep the four quarters as the description's own.
    if (s.field.partition == QStringLiteral("écartelé") && s.parts.size() == 4 &&
        s.field.line.isEmpty() && s.ordinaries.isEmpty() && s.charges.isEmpty() &&
        s.overall.empty() && s.field.seme.isEmpty()) {
        // Reached only by a bare "écartelé" with four parts and nothing over them: "écartelé : aux
        // 1 et 4 d'or, aux 2 et 3 d'azur" gives four quarters, whereas one more piece keeps a
        // single shield.
        for (Shield& q : s.parts)
            r.arms.quarters << std::move(q);
    } else {
        r.arms.quarters << std::move(s);
    }
    // Counted once the arms' shape is settled; a refusal keeps only the word count.
    if (BlazonLimits::layersOf(r.arms) > BlazonLimits::kMaxLayers) {
        const int words = r.words;
        r = BlazonReading();
        r.words = words;
        r.refusal = BlazonLimits::Refusal::TooManyLayers;
    }
    return r;
}

namespace {

// The feminine of a word of blazon: "engrêlé" "engrêlée", "passant"
// "passante"; words already agreed or invariable stay.
QString feminineOf(const QString& word)
{
    // Example: "engrêlé" gives "engrêlée" and "passant" gives "passante"; every other ending is
    // returned unchanged.
    if (word.endsWith(QStringLiteral("é")) || word.endsWith(QLatin1String("ant")) ||
        word.endsWith(QLatin1String("ent")))
        return word + QLatin1Char('e');
    return word;
}

} // namespace

QString BlazonParser::chargeName(const ChargeGroup& c)
{
    // A besant of any tincture other than or and argent is named "tourteau"; one without a
    // tincture stays a besant.
    if (c.name == QStringLiteral("besant") && !c.tincture.isEmpty() &&
        c.tincture != QLatin1String("or") && c.tincture != QLatin1String("argent"))
        return QStringLiteral("tourteau");
    return c.name;
}

QStringList BlazonParser::describe(const ArmsDescription& arms)
{
    const BlazonLexicon& lexicon = BlazonLexicon::builtIn();
    // A name missing from the table for its kind counts as masculine.
    const auto feminine = [&](WordKind kind, const QString& name) {
        const LexiconEntry* e = lexicon.find(kind, name);
        return e && e->feminine;
    };
    // Multi-word attitudes and lines are kept whole: only single words agree.
    const auto variantName = [&](WordKind kind, const QString& name, const QString& variants) {
        QString out = name;
        const bool f = feminine(kind, name);
        // Parts said without a tincture ("armé", "becqué") are no variant of
        // the piece; the crown is.
        const auto named = [&](const QString& word) {
            // "couronné" is always named; a word found as a detail is named only when also an
            // attitude or a line, and words that are no detail always pass.
            if (word == QStringLiteral("couronné")) return true;
            const LexiconEntry* d = lexicon.find(WordKind::Detail, word);
            return !d || lexicon.find(WordKind::Attitude, word) ||
                   lexicon.find(WordKind::Line, word);
        };
        // Only single words take the feminine; multi-word phrases keep the table's form.
        for (const QString& word : lexicon.variantWords(variants))
            if (named(word))
                out += QLatin1Char(' ') +
                       (f && !word.contains(QLatin1Char(' ')) ? feminineOf(word) : word);
        return out;
    };
    QStringList out;
    // std::function lets the lambda call itself for parts and escutcheons; number prefixes part
    // numbers, so part 1 of quarter 2 is "2.1".
    std::function<void(const Shield&, const QString&)> shield = [&](const Shield& s,
                                                                    const QString& number) {
        // Example: a parti field of or and azur gives "field parti or azur"; empty pieces leave
        // spaces that the trim removes.
        QString field = QStringLiteral("field ");
        if (!s.field.seme.isEmpty())
            field += QStringLiteral("semé de ") + s.field.seme + QLatin1Char(' ');
        if (!s.field.partition.isEmpty())
            field += variantName(WordKind::Partition, s.field.partition, s.field.line) +
                     QLatin1Char(' ');
        field += s.field.tinctures.join(QLatin1Char(' '));
        if (!s.field.semeTincture.isEmpty()) field += QLatin1Char(' ') + s.field.semeTincture;
        out << field.trimmed();
        const QString word = s.field.partition == QStringLiteral("écartelé")
                                 ? QStringLiteral("quarter ")
                                 : QStringLiteral("part ");
        for (size_t p = 0; p < s.parts.size(); ++p) {
            const QString n = number + QString::number(p + 1);
            out << word + n;
            shield(s.parts[p], n + QLatin1Char('.'));
        }
        // Pieces of a parted shield get " brochant" because they lie over its parts.
        const QString over = s.parts.empty() ? QString() : QStringLiteral(" brochant");
        // An ordinary counted n times gives n identical lines.
        for (const Ordinary& o : s.ordinaries)
            for (int n = 0; n < o.count; ++n)
                out << (QStringLiteral("ordinary ") +
                        variantName(WordKind::Ordinary, o.name, o.line) + QLatin1Char(' ') +
                        o.tincture)
                               .trimmed() +
                           over;
        for (const ChargeGroup& c : s.charges) {
            const QString name = chargeName(c);
            QString variants = c.attitude;
            // A crown detail joins the variant words once, since the crown is drawn.
            for (const Detail& d : c.details)
                if (d.part == QStringLiteral("couronné") &&
                    !variants.split(QLatin1Char(' ')).contains(d.part))
                    variants += QStringLiteral(" couronné");
            // Example: 3, "lion rampant" and "or" give "charge 3 lion rampant or"; an empty
            // tincture leaves a trailing space, trimmed next.
            QString line =
                QStringLiteral("charge %1 %2 %3")
                    .arg(c.count)
                    .arg(variantName(WordKind::Charge, name, variants.trimmed()), c.tincture);
            line = line.trimmed();
            if (!c.on.isEmpty()) line += QStringLiteral(" on ") + c.on;
            out << line + over;
        }
        for (const Shield& o : s.overall) {
            out << QStringLiteral("overall");
            // An escutcheon's lines keep its shield's numbering prefix.
            shield(o, number);
        }
    };
    // Quartered arms get a header line, then for each of the four quarters its own line and its
    // shield with the prefix "1.", "2." and so on.
    if (arms.quartered()) {
        out << QStringLiteral("field écartelé");
        for (int q = 0; q < 4; ++q) {
            out << QStringLiteral("quarter %1").arg(q + 1);
            shield(arms.quarters[q], QString::number(q + 1) + QLatin1Char('.'));
        }
    } else {
        for (const Shield& s : arms.quarters)
            shield(s, QString());
    }
    return out;
}

} // namespace qiro::blazon
