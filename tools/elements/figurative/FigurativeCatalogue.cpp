/*
 * Builds the figurative charges of the first two sets and serves them, together with the
 * ornaments, through figurativeRecipes. allCharges adds each element in catalogue order, sending
 * the first 120 to the 'm' table and the rest to the 'a' table. It then runs three moreCharges
 * functions, which append further entries to elements already added, found by their French name in
 * either table. Small helpers expand one icon name or drawing function into a list of Variants,
 * each a hint, a drawing function and blazon keywords, covering the usual facings and lines of the
 * shield. Drawings are lambdas, so no art is made until an entry is drawn. figurativeRecipes
 * builds all three lists on its first call and keeps them for the program's life.
 */
#include "Attitudes.h"
#include "CatalogueTable.h"
#include "OwnFigures.h"

namespace qiro::elements {

namespace {

// A beast or bird: heraldry shows it facing dexter (the viewer's left), and
// "contourné" facing sinister. `facesRight` tells which way the icon looks.
std::vector<Variant> beast(const char* name, bool facesRight, const char* hint,
                           const char* turnedHint)
{
    // Whichever way the icon looks, the first variant carries `hint` and the second `turnedHint`;
    // facesRight only decides which of M and E receives each hint. The callers in allCharges and
    // pair pass the plain hint first and the "contourné" hint second to match this order.
    if (facesRight) return {M(name, hint), E(name, turnedHint)};
    return {E(name, hint), M(name, turnedHint)};
}

// A beast's head: erased ("arrachée", ragged tufts at the neck) and couped
// ("coupée", cut off straight), each facing dexter and sinister.
std::vector<Variant> head(const char* name, bool facesRight, double neck = 0.86)
{
    // The four variants always come in this order: erased, erased and turned, couped, couped and
    // turned, all with empty keywords. dexter() applies mirrored to the icon only when facesRight
    // is true. Each lambda holds its own copies of the name, the flag and `neck`, so the icon is
    // fetched again every time an entry is drawn. `neck` reaches erased and couped unchanged.
    const QString n = QString::fromLatin1(name);
    auto dexter = [n, facesRight] { return facesRight ? mirrored(icon(n)) : icon(n); };
    return {{QStringLiteral("arrachée"), [=] { return erased(dexter(), neck); }, {}},
            {QStringLiteral("arrachée contournée"),
             [=] { return mirrored(erased(dexter(), neck)); },
             {}},
            {QStringLiteral("coupée"), [=] { return couped(dexter(), neck); }, {}},
            {QStringLiteral("coupée contournée"),
             [=] { return mirrored(couped(dexter(), neck)); },
             {}}};
}

// A long charge whose head points at `head` degrees in the icon (clockwise
// from the right, y downwards: -45 is up and to the right): upright ("en
// pal"), along the bend (head to the dexter chief) and along the bend
// sinister (head to the sinister chief), turned, never mirrored.
std::vector<Variant> along(const char* name, double head, const char* pal = "en pal",
                           const char* bande = "en bande", const char* barre = "en barre")
{
    // The head angle is subtracted from three fixed angles. With head -45 (broadsword,
    // claw-hammer, hand-saw, trumpet, torch) the angles come out -45, -90 and 0. With head 45
    // (trident, rake) they are -135, -180 and -90. With 70 (pitchfork) they are -160, -205 and
    // -115, and with -135 (anchor) they are 45, 0 and 90.
    return {R(name, -90 - head, pal), R(name, -135 - head, bande), R(name, -45 - head, barre)};
}

void add(Table& t, const char* fr, const char* en, std::vector<Variant> v)
{
    // Both names are read as UTF-8, since the French ones hold accented letters such as "Tête" or
    // "Épée". Icon names elsewhere go through fromLatin1. The variant list is handed on by move.
    t.add(QString::fromUtf8(fr), QString::fromUtf8(en), std::move(v));
}

// An upright charge (its first drawing standing "en pal") laid along the
// other lines of the shield: reversed, across, along the bend and the bend
// sinister. `e` is the ending of the participles ("" or "e").
std::vector<Variant> turnings(const Variant& upright, const char* e,
                              std::initializer_list<const char*> which = {"renversé", "en fasce",
                                                                          "en bande", "en barre"})
{
    std::vector<Variant> out;
    for (const char* w : which) {
        const QString name = QString::fromUtf8(w);
        // The upright's own hint becomes a prefix with a trailing space unless it is "en pal" or
        // empty. An upright hinted "en pal" thus gives plain "en fasce", while one hinted "tigée"
        // would give "tigée en fasce".
        const QString hint = upright.hint == QLatin1String("en pal") || upright.hint.isEmpty()
                                 ? QString()
                                 : upright.hint + u' ';
        Variant v;
        v.keywords = upright.keywords;
        double degrees = 0;
        // Only "renversé" takes the participle ending. With e = "e" it reads "renversée", and with
        // e = "s" (the ears of wheat) "renversés"; the three line names are used as written.
        if (name == QStringLiteral("renversé")) {
            degrees = 180;
            v.hint = hint + name + QString::fromUtf8(e);
        } else {
            // Any name other than "en fasce" and "en bande" falls to 45 degrees, so a word in
            // `which` that is none of the four is laid exactly like "en barre".
            degrees = name == QLatin1String("en fasce")   ? -90
                      : name == QLatin1String("en bande") ? -45
                                                          : 45;
            v.hint = hint + name;
        }
        // The upright's drawing function is copied into the new lambda together with the angle.
        // Each turned variant therefore keeps working after `upright` is gone, and it calls that
        // function again every time it is drawn.
        v.art = [art = upright.art, degrees] { return turned(art(), degrees); };
        out.push_back(std::move(v));
    }
    return out;
}

// A silhouette facing dexter and its twin facing sinister.
std::vector<Variant> pair(const char* name, bool facesRight, const char* hint,
                          const char* turnedHint, std::initializer_list<const char*> keywords = {})
{
    // Both variants from beast are passed through K in place with the same keyword list, keeping
    // beast's order: the `hint` variant first, the `turnedHint` one second. With the default empty
    // list they still go through K.
    std::vector<Variant> v = beast(name, facesRight, hint, turnedHint);
    for (Variant& x : v)
        x = K(x, keywords);
    return v;
}

// A drawing facing dexter and its twin facing sinister.
std::vector<Variant> pairOf(const char* hint, const char* turnedHint, std::function<Art()> art,
                            std::initializer_list<const char*> keywords = {})
{
    // The drawing is wrapped once, with its keywords, and the twin is made from that wrapped
    // variant by mirroredAs under `turnedHint`. Exactly two entries result, the one named by
    // `hint` first.
    Variant v = K(D(hint, std::move(art)), keywords);
    return {v, mirroredAs(v, turnedHint)};
}

// The upper part of a beast issuing from a line ("issant").
std::vector<Variant> issant(const char* name, bool facesRight, const char* e = "")
{
    const QString n = QString::fromLatin1(name);
    auto dexter = [n, facesRight] { return facesRight ? mirrored(icon(n)) : icon(n); };
    // The ending goes on "issant" and again on "contourné", so e = "e" would give "issante" and
    // "issante contournée". Every issant call in this file keeps the default, giving "issant" and
    // "issant contourné".
    const QString hint = QStringLiteral("issant") + QString::fromUtf8(e);
    // As in head(), the icon is mirrored first only when facesRight is true, and each lambda
    // fetches it again when called. Both variants pass 0.55 to issuing, the same figure used by
    // the lion's and the eagle's issant entries, and both have empty keywords.
    return {{hint, [=] { return issuing(dexter(), 0.55); }, {}},
            {hint + QStringLiteral(" contourné") + QString::fromUtf8(e),
             [=] { return mirrored(issuing(dexter(), 0.55)); },
             {}}};
}

// Adds entries to the element of that French name, in whichever of the two
// tables holds it; no such element is a fault of the catalogue.
struct MoreEntries {
    // These are references to the two tables of allCharges. The moreCharges functions build a
    // MoreEntries on their own stack, so it never outlives the tables.
    Table& first;
    Table& second;
    void operator()(const char* fr, std::vector<Variant> v) const
    {
        const QString name = QString::fromUtf8(fr);
        // The first table is asked first, and the second only when the first reports no match; `v`
        // is moved only in that second call. A name found in neither table ends the program
        // through qFatal, so a misspelt name, or one missing an accent, stops the whole build
        // instead of dropping entries.
        if (!first.extend(name, v) && !second.extend(name, std::move(v)))
            qFatal("no figurative element is called %s", fr);
    }
};

// The variants of several lists, one list after the other.
std::vector<Variant> join(std::initializer_list<std::vector<Variant>> lists)
{
    // Each list is copied in turn, so an element receives its entries in the order the lists are
    // written in the call.
    std::vector<Variant> out;
    for (const auto& l : lists)
        out.insert(out.end(), l.begin(), l.end());
    return out;
}

void moreCharges(Table& first, Table& second)
{
    // Each name below must match, accents included, an element already added by allCharges.
    // allCharges calls this function, then moreCharges2 and moreCharges3, only after its last a()
    // call, and that order decides the order in which an element's extra entries arrive.
    const MoreEntries more{first, second};

    // The lion's attitudes.
    more("Animaux - Lion",
         join({pairOf("passant", "passant contourné", [] { return lionPassant(false); }),
               pairOf("léopard", "léopard contourné", [] { return lionPassant(true); },
                      {"léopard", "guardant"}),
               pairOf("assis", "assis contourné", [] { return lionSejant(); }),
               pairOf("couché", "couché contourné", [] { return lionCouchant(); }),
               pairOf("saillant", "saillant contourné", [] { return lionSalient(); }),
               pairOf("regardant", "regardant contourné",
                      [] { return lionRampantVariant(true, LionTail::Plain); }),
               pairOf("à la queue fourchée", "à la queue fourchée, contourné",
                      [] { return lionRampantVariant(false, LionTail::Forked); }, {}),
               pairOf("à la queue passée en sautoir", "à la queue passée en sautoir, contourné",
                      [] { return lionRampantVariant(false, LionTail::Crossed); }),
               pairOf("issant", "issant contourné", [] { return issuing(lionRampant(), 0.55); }),
               pairOf("naissant", "naissant contourné",
                      [] { return issuing(lionRampant(), 0.42); })}));
    // The eagle's.
    more("Oiseaux - Aigle",
         join({{K(D("bicéphale", [] { return eagleDoubleHeaded(); }), {"bicéphale"})},
               pairOf("alérion", "alérion contourné", [] { return mirrored(alerion()); },
                      {"alérion"}),
               pairOf("au vol abaissé", "au vol abaissé, contournée",
                      [] { return mirrored(eagleWingsInverted()); }),
               {M("hawk-emblem", "essorant contourné"),
                D("issante",
                  [] { return issuing(mirrored(icon(QStringLiteral("eagle-emblem"))), 0.55); }),
                D("issante contournée",
                  [] { return issuing(icon(QStringLiteral("eagle-emblem")), 0.55); })}}));
    // The sparrow icon is mirrored and then couped at 0.8, not at the 0.86 default of head().
    // pairOf adds the sinister twin under "sans pattes contournée".
    more("Oiseaux - Merlette", pairOf("sans pattes", "sans pattes contournée", [] {
             return couped(mirrored(icon(QStringLiteral("sparrow"))), 0.8);
         }));
    // pair is called with facesRight false, so "fondant" goes with the E call. Both the crow-dive
    // variants carry the keyword "corneille".
    more("Oiseaux - Corbeau",
         pair("crow-dive", false, "fondant", "fondant contourné", {"corneille"}));
    // Two pairs are joined into four entries, goose first and then duck. Each pair shares its own
    // keywords, and the duck pair gets two: "canette" and "cane".
    more("Oiseaux - Cygne",
         join({pair("canadian-goose", true, "oie", "oie contournée", {"oie"}),
               pair("duck", true, "canette", "canette contournée", {"canette", "cane"})}));
    // The pelican and the stork are filed under the heron element, two pairs and four entries,
    // each pair linked by its own bird's word.
    more("Oiseaux - Héron",
         join({pair("eating-pelican", true, "pélican", "pélican contourné", {"pélican"}),
               pair("shoebill-stork", true, "cigogne", "cigogne contournée", {"cigogne"})}));
    // The wings are listed directly. Angel wings have one entry; the fluffy, spiky and bat wings
    // have an E and an M entry each, seven entries in all, none with keywords.
    more("Oiseaux - Vol",
         {E("angel-wings", "vol d'ange"), E("fluffy-wing", "demi-vol enroulé"),
          M("fluffy-wing", "demi-vol enroulé contourné"), E("spiky-wing", "demi-vol hérissé"),
          M("spiky-wing", "demi-vol hérissé contourné"), E("bat-wing", "aile de chauve-souris"),
          M("bat-wing", "aile de chauve-souris contournée")});

    // Beasts: other attitudes, issant, and the silhouettes of kin.
    more("Animaux - Ours", join({issant("polar-bear", true), {E("bear-face", "tête de front")}}));
    // issant is called with facesRight false here, so the fox icon is used as is for "issant" and
    // mirrored for "issant contourné". For the polar bear and the sitting dog beside it, the icon
    // is mirrored first.
    more("Animaux - Renard", join({issant("fox", false), {E("fox-head", "tête de front")}}));
    // The basset hound head gets the keyword "braque"; the labrador head gets none. The
    // sitting-dog issant pair follows the two heads.
    more("Animaux - Chien", join({{E("labrador-head", "tête de front"),
                                   K(E("basset-hound-head", "tête de braque"), {"braque"})},
                                  issant("sitting-dog", true)}));
    // Five entries in order: the boar ensign pair without keywords, the boar issant pair, then the
    // tusks.
    more("Animaux - Sanglier",
         join({pair("boar-ensign", true, "en enseigne", "en enseigne contourné"),
               issant("boar", true),
               {E("boar-tusks", "défenses")}}));
    // The cow pair carries "vache" on both facings; the charging bull's issant pair reuses the
    // icon of the bull's "furieux" entries in allCharges.
    more("Animaux - Taureau",
         join({pair("cow", true, "vache passante", "vache passante contournée", {"vache"}),
               issant("charging-bull", true)}));
    // Each one-line issant call here gives its element two entries, "issant" and "issant
    // contourné". Each uses the same icon as the element's passant or assis pair in allCharges.
    more("Animaux - Cerf", issant("deer", true));
    more("Animaux - Âne", issant("donkey", true));
    more("Animaux - Mouton", issant("sheep", true));
    more("Animaux - Chameau", issant("camel", true));
    more("Animaux - Éléphant",
         join({issant("elephant", true), {E("elephant-head", "tête de front")}}));
    more("Animaux - Lapin", join({issant("rabbit", true), {E("rabbit-head", "tête")}}));
    more("Animaux - Écureuil", issant("squirrel", true));
    // The hedgehog is filed under the porcupine element, both facings carrying "hérisson".
    more("Animaux - Porc-épic",
         pair("hedgehog", true, "hérisson", "hérisson contourné", {"hérisson"}));
    // The sea turtle gets an E entry and an R entry at 90. The turtle upright is then laid on
    // three lines with ending "e"; with the upright hinted "en pal", the hints come out
    // "renversée", "en bande" and "en barre" at 180, -45 and 45. "en fasce" is left out because
    // allCharges already gives R("turtle", 90, "en fasce").
    more("Animaux - Tortue",
         join({{E("sea-turtle", "de mer"), R("sea-turtle", 90, "de mer en fasce")},
               turnings(E("turtle", "en pal"), "e", {"renversé", "en bande", "en barre"})}));
    // One E entry for the spiral snake, then an E and an M entry for the sand snake, which differ
    // only by "contourné".
    more("Animaux - Serpent",
         {E("snake-spiral", "lové en spirale"), E("sand-snake", "ondoyant en fasce"),
          M("sand-snake", "ondoyant en fasce contourné")});
    // These complete the scorpion's lines: allCharges gives it E "en bande" and M "en barre", and
    // these two add angles 45 and -135.
    more("Animaux - Scorpion", {R("scorpion", 45, "en pal"), R("scorpion", -135, "renversé")});
    // The bee gains "renversée" at 180 and "en bande" at -45, after its two "volante" entries from
    // allCharges.
    more("Animaux - Abeille", {R("bee", 180, "renversée"), R("bee", -45, "en bande")});
    // A tiger pair with keyword "tigre", then two head entries without keywords.
    more("Animaux - Panthère",
         join({pair("tiger", true, "tigre", "tigre contourné", {"tigre"}),
               {E("tiger-head", "tête de tigre de front"), E("lynx-head", "tête de lynx")}}));
    // The mouse is filed under the cat element, both facings carrying "souris".
    more("Animaux - Chat", pair("seated-mouse", true, "souris", "souris contournée", {"souris"}));
    // The crowned frog has no keyword. The two R entries pass opposite angles, 90 and -90, for "en
    // fasce" and "en fasce contournée".
    more("Animaux - Grenouille", {E("frog-prince", "couronnée"), R("frog", 90, "en fasce"),
                                  R("frog", -90, "en fasce contournée")});
    // The griffin's issant pair reuses the icon of its rampant entries in allCharges; the shield
    // drawing follows as a single entry.
    more("Monstres - Griffon",
         join({issant("griffin-symbol", true), {E("griffin-shield", "sur un écu")}}));
    // Two pairs with opposite facesRight values: the sea dragon's E call takes "marin contourné",
    // and the double dragon's E call takes "à deux têtes".
    more("Monstres - Dragon",
         join({pair("sea-dragon", true, "marin", "marin contourné"),
               pair("double-dragon", false, "à deux têtes", "à deux têtes contourné")}));
    // Two entries, "issant" and "issant contourné", from the centaur icon used by its passant
    // pair.
    more("Monstres - Centaure", issant("centaur", true));
    // Both wolf pairs share the keyword "loup", so four entries carry it.
    more("Monstres - Loup-garou",
         join({pair("wolf-howl", true, "loup hurlant", "loup hurlant contourné", {"loup"}),
               pair("direwolf", true, "loup ravissant", "loup ravissant contourné", {"loup"})}));
    // Fish.
    more("Poissons - Bar",
         join({pair("tropical-fish", true, "nageant", "nageant contourné"),
               {R("flatfish", 90, "en pal", true), R("flatfish", -90, "en pal renversé", true)}}));
    // A single entry: the whale tail, without keywords.
    more("Poissons - Baleine", {E("whale-tail", "queue")});
    // The crab claw is given as an E entry and an M entry, without keywords.
    more("Poissons - Crabe", {E("crab-claw", "pince"), M("crab-claw", "pince contournée")});
    // Each shell carries its own word as keyword: "nautile" or "bivalve".
    more("Poissons - Coquille", {K(E("nautilus-shell", "nautile"), {"nautile"}),
                                 K(E("twin-shell", "bivalve"), {"bivalve"})});

    // Plants.
    more("Plantes - Rose",
         {K(D("héraldique, boutonnée et barbée", [] { return heraldicRose(); }), {"barbé"}),
          K(D("héraldique tournée", [] { return turned(heraldicRose(), 36); }), {"barbé"}),
          K(E("shut-rose", "en bouton"), {"bouton"}), M("shut-rose", "en bouton contournée"),
          R("rose", 180, "tigée renversée")});
    // Same pairing of hint and angle as turnings uses: -45 for "en bande" and 45 for "en barre".
    more("Plantes - Fleur de lis",
         {R("fleur-de-lys", -45, "en bande"), R("fleur-de-lys", 45, "en barre")});
    // Three E entries, one per tree icon, none with keywords.
    more("Plantes - Chêne", {E("fruit-tree", "fruitier"), E("birch-trees", "bouleaux"),
                             E("tree-roots", "aux racines")});
    // The garb drawing comes first, with keyword "gerbe". The wheat upright is then laid with
    // ending "s" in the order given, so with the upright hinted "en pal" the hints are "en bande",
    // "en barre" and "renversés", at -45, 45 and 180.
    more("Plantes - Épis de blé",
         join({{K(D("gerbe liée", [] { return garb(); }), {"gerbe"})},
               turnings(E("wheat", "en pal"), "s", {"en bande", "en barre", "renversé"})}));
    // Two R entries at 45 and -45 for the oak leaf, then an E and an M entry for the chestnut
    // leaf.
    more("Plantes - Feuille de chêne",
         join({{R("oak-leaf", 45, "en pal"), R("oak-leaf", -45, "en fasce")},
               {E("chestnut-leaf", "de châtaignier"),
                M("chestnut-leaf", "de châtaignier contournée")}}));
    // turnings with its default four lines and ending "e": with the upright hinted "en pal", the
    // entries are "renversée", "en fasce", "en bande" and "en barre", at 180, -90, -45 and 45
    // degrees.
    more("Plantes - Feuille d'érable", turnings(E("maple-leaf", "en pal"), "e"));
    // The linden leaf is passed -45 for "en pal" and -135 for "en fasce", which differ from the
    // oak leaf's 45 and -45 above.
    more("Plantes - Feuille de tilleul",
         {R("linden-leaf", -45, "en pal"), R("linden-leaf", -135, "en fasce")});
    // Each flower carries its own name as its single keyword.
    more("Plantes - Tournesol", {K(E("lotus-flower", "lotus"), {"lotus"}),
                                 K(E("dandelion-flower", "pissenlit"), {"pissenlit"}),
                                 K(E("flower-emblem", "quintefeuille"), {"quintefeuille"})});
    // A single E entry without keywords.
    more("Plantes - Trèfle", {E("clover-spiked", "à pointes")});
    // The acorn takes -45 "en bande" and 45 "en barre", the same pairing as the fleur-de-lis; the
    // olive is a plain E entry.
    more("Plantes - Gland",
         {R("acorn", -45, "en bande"), R("acorn", 45, "en barre"), E("olive", "olive")});
    // The grapes are passed 180 for "renversée"; the flowering vine follows as an E entry.
    more("Plantes - Grappe de raisin",
         {R("grapes", 180, "renversée"), E("vine-flower", "sarment fleuri")});
    // Two E entries from two different vine icons.
    more("Plantes - Pampre", {E("curling-vines", "vrillé"), E("vines", "en treille")});
    // The bamboo is filed under the fir tree as one E entry.
    more("Plantes - Sapin", {E("bamboo", "bambou")});

    // Celestial bodies.
    more("Astres - Étoile",
         {K(D("à six rais ondoyants", [] { return estoile(6); }), {"estoile"}),
          K(D("à huit rais ondoyants", [] { return estoile(8); }), {"estoile"}),
          K(D("à seize rais ondoyants", [] { return estoile(16); }), {"estoile"}),
          E("seven-pointed-star", "à sept rais"), E("barbed-star", "barbée"),
          E("round-star", "à rais arrondis")});
    // One E entry; the sun's first two entries come from allCharges.
    more("Astres - Soleil", {E("barbed-sun", "aux rais flamboyants")});
    // Three R entries at 180, -45 and 45, all with hints that begin with "croissant".
    more("Astres - Lune", {R("moon", 180, "croissant versé"), R("moon", -45, "croissant en bande"),
                           R("moon", 45, "croissant en barre")});
    // One E entry for the comet.
    more("Astres - Comète", {E("evil-comet", "à queue ondoyante")});
    // Two E entries from two lightning icons.
    more("Astres - Foudre", {E("lightning-branches", "ramifiée"), E("heavy-lightning", "en pal")});
    // One E entry for the cloud ring.
    more("Astres - Nuée", {E("cloud-ring", "en couronne")});

    // Architecture.
    more("Architecture - Tour",
         {E("clock-tower", "à l'horloge"), M("white-tower", "crénelée contournée")});
    // "donjonné contourné" uses M with the same icon as the "donjonné" E entry that allCharges
    // gives the castle.
    more("Architecture - Château",
         {E("castle", "à trois tours"), M("elven-castle", "donjonné contourné")});
    // Two E entries, none with keywords.
    more("Architecture - Porte",
         {E("open-gate", "ouverte à deux battants"), E("temple-gate", "de temple")});
    // One E entry for the bridge with two towers.
    more("Architecture - Pont", {E("tower-bridge", "à deux tours")});
    // Only the single column carries a keyword, "colonne".
    more("Architecture - Mur",
         {E("ancient-columns", "à colonnes"), K(E("ionic-column", "colonne"), {"colonne"})});

    // Weapons.
    more("Armes - Épée", {R("broadsword", 135, "la pointe en bas"),

                          K(R("plain-dagger", -135, "dague en pal"), {"dague"}),
                          K(R("plain-dagger", 180, "dague en bande"), {"dague"}),
                          K(R("plain-dagger", -90, "dague en barre"), {"dague"}),
                          K(R("broad-dagger", -135, "poignard en pal"), {"poignard"})});
    // Four R entries from the battle-axe icon at -45, 135, -135 and -90, then an E and an M entry
    // for the boarding axe. moreCharges2 later adds more lines of the same sharp-axe icon,
    // skipping the two unturned ones.
    more("Armes - Hache", {R("battle-axe", -45, "en pal"), R("battle-axe", 135, "renversée"),
                           R("battle-axe", -135, "en fasce"), R("battle-axe", -90, "en bande"),
                           E("sharp-axe", "d'abordage"), M("sharp-axe", "d'abordage contournée")});
    // The unstrung bow has no keyword; the quiver carries "carquois".
    more("Armes - Arc", {E("pocket-bow", "détendu"), K(E("quiver", "carquois"), {"carquois"})});
    // 135 for "en fasce" and 45 for "renversé". allCharges already passes -135, -180 and -90
    // through along("trident", 45).
    more("Armes - Trident", {R("trident", 135, "en fasce"), R("trident", 45, "renversé")});
    // The same barbed-spear icon gives both facings, each with "lance"; the stone spear carries
    // "épieu".
    more("Armes - Hallebarde", {K(E("barbed-spear", "lance"), {"lance"}),
                                K(M("barbed-spear", "lance contournée"), {"lance"}),
                                K(E("stone-spear", "épieu"), {"épieu"})});
    // The flanged mace is passed -90 for "en bande"; the flail comes as an E and an M entry, both
    // keyed "fléau".
    more("Armes - Masse d'armes",
         {R("flanged-mace", -90, "en bande"), K(E("flail", "fléau"), {"fléau"}),
          K(M("flail", "fléau contourné"), {"fléau"})});
    // The warhammer at 135 and -90. allCharges already has it at -45 "en pal" and as an E entry
    // "en barre".
    more("Armes - Marteau d'armes",
         {R("warhammer", 135, "renversé"), R("warhammer", -90, "en bande")});
    // The pheon drawing and its reversed form share the keywords "pheon" and "phéon"; five arrow
    // entries follow from icons.
    more("Armes - Flèche",
         join({{K(D("pheon", [] { return pheon(); }), {"pheon", "phéon"}),
                K(D("pheon renversé", [] { return reversed(pheon()); }), {"pheon", "phéon"})},
               {R("barbed-arrow", -90, "en barre"), R("barbed-arrow", 135, "en fasce"),
                R("barbed-arrow", 45, "renversée"), E("broadhead-arrow", "fer large"),
                K(E("arrow-cluster", "faisceau"), {"faisceau"})}}));
    // pair with facesRight false, so "de marine" goes with the E call; no keywords.
    more("Armes - Canon", pair("pirate-cannon", false, "de marine", "de marine contourné"));
    // Three E entries from three shield icons.
    more("Armes - Bouclier", {E("shield", "écusson"), E("bordered-shield", "bordé"),
                              E("crenulated-shield", "crénelé")});
    // The knight's helm as an E and an M entry, then three more helms as E entries, none with
    // keywords.
    more("Armes - Heaume",
         {E("black-knight-helm", "de chevalier"), M("black-knight-helm", "de chevalier contourné"),
          E("heavy-helm", "grillé"), E("light-helm", "de tournoi"), E("horned-helm", "cornu")});
    // The mailed fist at 180; its "fermé" E entry comes from allCharges.
    more("Armes - Gantelet", {R("mailed-fist", 180, "fermé renversé")});

    // Tools and objects.
    more("Outils - Ancre", {R("anchor", -45, "en fasce"), R("anchor", 225, "renversée")});
    // The key upright is laid on three lines with ending "e"; "renversé" is left out because
    // allCharges already gives R("key", 180, "renversée"). "Outils - Clé" is the 120th element of
    // allCharges, so these entries land in the 'm' table.
    more("Outils - Clé", turnings(E("key", "en pal"), "e", {"en fasce", "en bande", "en barre"}));
    // Only the reaper's scythe carries the keyword "faux"; the plain scythe is passed 180 for
    // "renversée".
    more("Outils - Faux",
         {K(E("reaper-scythe", "de moissonneur"), {"faux"}), R("scythe", 180, "renversée")});
    // Two lines only, in the order given: "renversée" at 180 and "en fasce" at -90, with the
    // upright hinted "en pal".
    more("Outils - Faucille", turnings(E("sickle", "en pal"), "e", {"renversé", "en fasce"}));
    // 45 + 90 + 90 is 225 degrees; the hammer's other two lines go through along("claw-hammer",
    // -45) in allCharges.
    more("Outils - Marteau", {R("claw-hammer", 45 + 90 + 90, "en fasce"),
                              R("claw-hammer", 135, "renversé"), E("flat-hammer", "de forgeron")});
    // One R entry at 135.
    more("Outils - Râteau", {R("rake", 135, "en fasce")});
    // 20 for "renversée" and 110 for "en fasce". allCharges passes the pitchfork through along
    // with head 70, giving -160, -205 and -115.
    more("Outils - Fourche", {R("pitchfork", 20, "renversée"), R("pitchfork", 110, "en fasce")});
    // The default four lines with ending "e": "renversée", "en fasce", "en bande", "en barre", if
    // the wood-axe upright's hint is "en pal".
    more("Outils - Cognée", turnings(E("wood-axe", "en pal"), "e"));
    // One R entry at -135 for "en fasce".
    more("Outils - Scie", {R("hand-saw", -135, "en fasce")});
    // Only the gears carry a keyword, "denté".
    more("Outils - Roue", {E("stone-wheel", "de moulin"), K(E("gears", "dentée"), {"denté"})});
    // The ladder at 90; allCharges gives it "en pal", and "en bande" and "en barre" at -45 and 45.
    more("Outils - Échelle", {R("ladder", 90, "en fasce")});
    // The ringing bell at 180, then as an M entry; its E entry "bataillée" comes from allCharges.
    more("Objets - Cloche",
         {R("ringing-bell", 180, "renversée"), M("ringing-bell", "bataillée contournée")});
    // The hourglass at -45 and 45, then the empty hourglass as an E entry.
    more("Objets - Sablier", {R("hourglass", -45, "en barre"), R("hourglass", 45, "en bande"),
                              E("empty-hourglass", "vide")});
    // Two E entries, then the jewelled chalice at 180; its "calice" E entry comes from allCharges.
    more("Objets - Coupe", {E("chalice-drops", "débordante"), E("pouring-chalice", "versée"),
                            R("jeweled-chalice", 180, "renversée")});
    // Two E entries from two book icons.
    more("Objets - Livre", {E("white-book", "fermé de front"), E("book-pile", "trois livres")});
    // Both facings of the violin carry "violon".
    more("Objets - Harpe",
         {K(E("violin", "violon"), {"violon"}), K(M("violin", "violon contourné"), {"violon"})});
    // The lyre at 180; the drum carries "tambour".
    more("Objets - Lyre", {R("lyre", 180, "renversée"), K(E("drum", "tambour"), {"tambour"})});
    // Four pairs with facesRight false, eight entries. Each pair has its own keywords, and the
    // cornucopia, mighty horn and beer horn all share "corne".
    more("Objets - Cor de chasse",
         join({pair("cornucopia", false, "corne d'abondance", "corne d'abondance contournée",
                    {"corne", "abondance"}),
               pair("french-horn", false, "huchet", "huchet contourné", {"huchet", "cornet"}),
               pair("mighty-horn", false, "corne", "corne contournée", {"corne"}),
               pair("beer-horn", false, "corne à boire", "corne à boire contournée", {"corne"})}));
    // 45 + 90 + 90 is 225 degrees, as for the claw hammer; the banner trumpet follows as an E
    // entry.
    more("Objets - Trompe",
         {R("trumpet", 45 + 90 + 90, "en fasce"), E("trumpet-flag", "à la bannière")});
    // The torch at 135 and -135, then a primitive torch as an E entry. The along("torch", -45,
    // ...) call in allCharges already gives the three "allumé" lines.
    more("Objets - Flambeau", {R("torch", 135, "renversé"), R("torch", -135, "allumé en fasce"),
                               E("primitive-torch", "torche")});
    // Two E entries, none with keywords.
    more("Objets - Chandelle",
         {E("candle-holder", "sur son chandelier"), E("candles", "trois chandelles")});
    // One E entry.
    more("Objets - Lanterne", {E("lantern-flame", "flamboyante")});
    // Three M entries reuse the drakkar, galleon and caravel icons given as E entries in
    // allCharges; a fourth icon follows as E.
    more("Objets - Navire",
         {M("drakkar", "drakkar contourné"), M("galleon", "galion contourné"),
          M("caravel", "caravelle contournée"), E("drakkar-dragon", "proue de dragon")});
    // The water-bouget drawing and its reversed form share "bouse" and "bouget". The bucket and
    // barrel carry their own words, and the vase carries none.
    more(
        "Objets - Cruche",
        join({{K(D("bouse", [] { return waterBouget(); }), {"bouse", "bouget"}),
               K(D("bouse renversée", [] { return reversed(waterBouget()); }), {"bouse", "bouget"}),
               K(E("empty-wood-bucket-handle", "seau"), {"seau"}),
               K(E("barrel", "tonneau"), {"tonneau"}), E("porcelain-vase", "vase")}}));
    // The flying flag as an E and an M entry.
    more("Objets - Bannière",
         {E("flying-flag", "flottante"), M("flying-flag", "flottante contournée")});
    // The metal boot pair with facesRight false, then the saddle with keyword "selle".
    more("Objets - Botte", join({pair("metal-boot", false, "de fer", "de fer contournée"),
                                 {K(E("saddle", "selle"), {"selle"})}}));
    // One E entry for the lock.
    more("Objets - Cadenas", {E("key-lock", "serrure")});
    // The horseshoe at 90 and -90, the two "en fasce" facings.
    more("Objets - Fer à cheval",
         {R("horseshoe", 90, "en fasce"), R("horseshoe", -90, "en fasce contourné")});
    // Six E entries and one M entry; only the knight has both facings.
    more("Objets - Tour d'échecs",
         {E("chess-king", "roi d'échecs"), E("chess-queen", "dame d'échecs"),
          E("chess-bishop", "fou d'échecs"), E("chess-knight", "cavalier d'échecs"),
          M("chess-knight", "cavalier d'échecs contourné"), E("chess-pawn", "pion d'échecs")});
    // The tree beehive as an M entry; its E entry "essaimée" comes from allCharges.
    more("Objets - Ruche", {M("tree-beehive", "essaimée contournée")});
    // Crowns and crosses.
    more("Couronnes - Couronne",
         {E("imperial-crown", "impériale"), K(E("crenel-crown", "murale"), {"murale"}),
          E("sharp-crown", "radiée")});
    // The ankh carries "ansé"; the iron cross carries no keyword.
    more("Croix - Croix gothique",
         {K(E("ankh", "ansée"), {"ansé"}), E("iron-cross", "pattée alésée")});
    // The human figure.
    more("Figure humaine - Bras",
         join({pairOf("manche mal taillée", "manche mal taillée contournée",
                      [] { return maunch(); }, {"manche"}),
               {R("arm", 180, "renversé")}}));
    // The hand at 180, after the "appaumée" and "contre-appaumée" entries of allCharges.
    more("Figure humaine - Main", {R("hand", 180, "appaumée renversée")});
    // One E entry for the crowned skull.
    more("Figure humaine - Tête de mort", {E("crowned-skull", "couronnée")});
    // Two E entries, none with keywords.
    more("Figure humaine - Cœur", {E("heart-key", "à la clé"), E("broken-heart", "brisé")});
}

// A long charge drawn along the bend sinister, its head up and to the
// right as the icon set draws its weapons and tools: that line, the bend
// (mirrored), upright, reversed and across either way. `e` ends the
// feminine participles. `skip` leaves out the lines an element has already.
std::vector<Variant> diagonal(const char* name, const char* prefix, const char* e,
                              std::initializer_list<const char*> keywords = {},
                              std::initializer_list<int> skip = {}, bool upLeft = false)
{
    // prefix[0] tests for an empty C string. A non-empty prefix is followed by one space; an empty
    // one adds nothing, so the hints then start with the line's own name.
    const QString p = prefix[0] ? QString::fromUtf8(prefix) + u' ' : QString();
    const QString f = QString::fromUtf8(e);
    const QString n = QString::fromLatin1(name);
    // One line of the shield: its hint, the angle passed to turned (0 means the icon is used
    // unturned) and whether the icon is mirrored before turning.
    struct Line {
        QString hint;
        double degrees;
        bool mirror;
    };
    const Line lines[6] = {{p + QStringLiteral("en barre"), 0, false},
                           {p + QStringLiteral("en bande"), 0, true},
                           {p + QStringLiteral("en pal"), -45, false},
                           {p + QStringLiteral("renversé") + f, 135, false},
                           {p + QStringLiteral("en fasce"), -135, false},
                           {p + QStringLiteral("en fasce contourné") + f, 45, false}};
    std::vector<Variant> out;
    for (int k = 0; k < 6; ++k) {
        // An index outside 0..5 matches nothing, and a repeated index has the same effect as a
        // single one.
        if (std::find(skip.begin(), skip.end(), k) != skip.end()) continue;
        const Line l = lines[k];
        // `l` is copied into the lambda, so each closure keeps its own hint, angle and mirror flag
        // after the loop moves on.
        Variant v{l.hint,
                  [n, l, upLeft] {
                      // An icon drawn head up and to the left is mirrored first.
                      const Art a = l.mirror != upLeft ? mirrored(icon(n)) : icon(n);
                      return l.degrees == 0 ? a : turned(a, l.degrees);
                  },
                  {}};
        // Every kept line gets the same keyword list.
        out.push_back(K(v, keywords));
    }
    return out;
}

// A charge as drawn, facing the other way, reversed, and both.
std::vector<Variant> fourWays(const char* name, const char* hint, const char* e,
                              std::initializer_list<const char*> keywords = {})
{
    // Each participle takes the ending. With hint "libellule" and e = "e", the four hints are
    // "libellule", "libellule contournée", "libellule renversée" and "libellule contournée et
    // renversée". The fourth drawing is mirrored first and then turned by 180. All four entries
    // share the keyword list.
    const QString h = QString::fromUtf8(hint), f = QString::fromUtf8(e);
    const QString n = QString::fromLatin1(name);
    return {
        K({h, [n] { return icon(n); }, {}}, keywords),
        K({h + QStringLiteral(" contourné") + f, [n] { return mirrored(icon(n)); }, {}}, keywords),
        K({h + QStringLiteral(" renversé") + f, [n] { return turned(icon(n), 180); }, {}},
          keywords),
        K({h + QStringLiteral(" contourné") + f + QStringLiteral(" et renversé") + f,
           [n] { return turned(mirrored(icon(n)), 180); },
           {}},
          keywords)};
}

// A charge as drawn and reversed (a symmetric one has no other way).
std::vector<Variant> twoWays(const char* name, const char* hint, const char* e,
                             std::initializer_list<const char*> keywords = {})
{
    const QString h = QString::fromUtf8(hint), f = QString::fromUtf8(e);
    const QString n = QString::fromLatin1(name);
    // Only the drawing as it is and the drawing turned by 180 degrees. For "fourmi" with e = "e"
    // the hints are "fourmi" and "fourmi renversée"; both share the keywords.
    return {K({h, [n] { return icon(n); }, {}}, keywords),
            K({h + QStringLiteral(" renversé") + f, [n] { return turned(icon(n), 180); }, {}},
              keywords)};
}

void moreCharges2(Table& first, Table& second)
{
    // This runs after moreCharges, so any entry added here comes after those that moreCharges gave
    // the same element.
    const MoreEntries more{first, second};
    // Beasts, insects and the creatures of the sea.
    more("Animaux - Chat", fourWays("rat", "rat", "", {"rat"}));
    // Twelve entries are joined under the bee element: two each for the ant, the two beetles and
    // the spider, and four for the dragonfly. Both beetles share the keyword "scarabée".
    more("Animaux - Abeille", join({twoWays("ant", "fourmi", "e", {"fourmi"}),
                                    twoWays("scarab-beetle", "scarabée", "", {"scarabée"}),
                                    twoWays("flying-beetle", "scarabée volant", "", {"scarabée"}),
                                    fourWays("dragonfly", "libellule", "e", {"libellule"}),
                                    twoWays("long-legged-spider", "araignée", "e", {"araignée"})}));
    // The fishbone in four ways with ending "e", such as "arête renversée", then the school of
    // fish keyed "banc".
    more("Poissons - Bar", join({fourWays("fishbone", "arête", "e", {"arête"}),
                                 {K(E("school-of-fish", "banc de poissons"), {"banc"})}}));
    // The octopus in two ways, then the squid in four; the empty ending gives "calmar contourné et
    // renversé".
    more("Poissons - Crabe", join({twoWays("octopus", "poulpe", "", {"poulpe"}),
                                   fourWays("squid", "calmar", "", {"calmar"})}));
    // The parrot head as an E and an M entry, both keyed "perroquet".
    more("Oiseaux - Corbeau", {K(E("parrot-head", "tête de perroquet"), {"perroquet"}),
                               K(M("parrot-head", "tête de perroquet contournée"), {"perroquet"})});
    // Four single entries filed under the hydra, each carrying its own word.
    more("Monstres - Hydre", {K(E("minotaur", "minotaure"), {"minotaure"}),
                              K(E("gargoyle", "gargouille"), {"gargouille"}),
                              K(E("medusa-head", "tête de Méduse"), {"méduse"}),
                              K(E("triton-head", "tête de triton"), {"triton"})});
    // The angel is filed under the king element with keyword "ange".
    more("Figure humaine - Roi", {K(E("angel-outfit", "ange"), {"ange"})});
    // Weapons along every line.
    more("Armes - Glaive", diagonal("glaive", "fer", "", {}, {4, 5}));
    more("Armes - Épée", diagonal("bowie-knife", "coutelas", "", {"coutelas"}, {2, 3, 4, 5}, true));
    // No skip list, so all six lines are kept, from "bec de corbin en barre" to "bec de corbin en
    // fasce contourné", each keyed "corbin".
    more("Armes - Marteau d'armes", diagonal("war-pick", "bec de corbin", "", {"corbin"}));
    more("Armes - Hallebarde", diagonal("spear-hook", "guisarme", "e", {"guisarme"}));
    more("Armes - Masse d'armes", diagonal("spiked-mace", "cloutée", "e", {}, {0}));
    more("Armes - Hache", diagonal("sharp-axe", "d'abordage", "e", {}, {0, 1}));
    // Tools.
    more("Outils - Scie", join({fourWays("shears", "forces", "", {"force"}),
                                fourWays("scissors", "ciseaux", "", {"ciseau"}),
                                fourWays("gardening-shears", "cisailles", "", {"cisaille"})}));
    more("Outils - Râteau", join({diagonal("trowel", "truelle", "e", {"truelle"}, {}, true),
                                  {K(E("plow", "charrue"), {"charrue"}),
                                   K(M("plow", "charrue contournée"), {"charrue"})}}));
    // The fishing hook in four ways and the hook in two, each keyed by its own word.
    more("Outils - Ancre", join({fourWays("fishing-hook", "hameçon", "", {"hameçon"}),
                                 twoWays("hook", "crochet", "", {"crochet"})}));
    // The old wagon as an E and an M entry, both keyed "chariot".
    more("Outils - Roue", {K(E("old-wagon", "chariot"), {"chariot"}),
                           K(M("old-wagon", "chariot contourné"), {"chariot"})});
    // Objects.
    more("Objets - Cadenas",
         join({{K(E("crossed-chains", "chaînes en sautoir"), {"chaîne"}),
                K(E("breaking-chain", "chaîne rompue"), {"chaîne"}),
                K(M("breaking-chain", "chaîne rompue contournée"), {"chaîne"}),
                K(E("ring", "anneau"), {"anneau"}),
                K(E("linked-rings", "anneaux entrelacés"), {"anneau"}),
                K(M("linked-rings", "anneaux entrelacés contournés"), {"anneau"})}}));
    // The unfurled scroll and the tied scroll in four ways each, eight entries with masculine
    // endings.
    more("Objets - Livre", join({fourWays("scroll-unfurled", "parchemin", "", {"parchemin"}),
                                 fourWays("tied-scroll", "rouleau", "", {"rouleau"})}));
    // Two icons, each as an E and an M entry, none with keywords.
    more("Oiseaux - Plume",
         {E("quill-ink", "à l'encrier"), M("quill-ink", "à l'encrier contournée"),
          E("two-feathers", "deux plumes"), M("two-feathers", "deux plumes contournées")});
    // The globe is the only one given both facings; each of the four entries carries a keyword.
    more("Couronnes - Couronne",
         {K(E("bird-scepter", "sceptre"), {"sceptre"}),
          K(E("winged-scepter", "sceptre ailé"), {"sceptre"}), K(E("globe", "globe"), {"globe"}),
          K(M("globe", "globe contourné"), {"globe"})});
    // One entry keyed "chaudron", filed under the cup element.
    more("Objets - Coupe", {K(E("cauldron", "chaudron"), {"chaudron"})});
    // The plain flame in two ways and the curling flame in four, all six keyed "flamme".
    more("Objets - Flambeau", join({twoWays("flame", "flamme", "e", {"flamme"}),
                                    fourWays("fluffy-flame", "flamme enroulée", "e", {"flamme"})}));
    more("Objets - Trompe", join({diagonal("flute", "flûte", "e", {"flûte"}, {2, 3, 4, 5}),
                                  {K(E("pan-flute", "flûte de Pan"), {"flûte"}),
                                   K(M("pan-flute", "flûte de Pan contournée"), {"flûte"}),
                                   K(E("pipe-organ", "orgue"), {"orgue"}),
                                   K(E("bagpipes", "cornemuse"), {"cornemuse"}),
                                   K(M("bagpipes", "cornemuse contournée"), {"cornemuse"})}}));
    // The spartan helmet as an E and an M entry, then two more helmets as E entries.
    more("Armes - Heaume",
         {E("spartan-helmet", "antique"), M("spartan-helmet", "antique contourné"),
          E("crested-helmet", "à cimier"), E("viking-helmet", "à cornes")});
    // Buildings and the sky.
    more("Architecture - Château",
         {K(E("house", "maison"), {"maison"}), K(M("house", "maison contournée"), {"maison"})});
    // The temple and the pagoda carry keywords; the Byzantine church carries none.
    more("Architecture - Église",
         {K(E("greek-temple", "temple"), {"temple"}), K(E("pagoda", "pagode"), {"pagode"}),
          E("byzantin-temple", "byzantine")});
    // Each monument carries its own name as a keyword.
    more("Architecture - Tour", {K(E("obelisk", "obélisque"), {"obélisque"}),
                                 K(E("great-pyramid", "pyramide"), {"pyramide"})});
    // The water drop in two ways, the grouped drops in four with ending "es" ("gouttes contournées
    // et renversées"), then two snowflakes keyed "flocon".
    more("Astres - Nuée", join({twoWays("water-drop", "goutte", "e", {"goutte"}),
                                fourWays("grouped-drops", "gouttes", "es", {"goutte"}),
                                {K(E("snowflake-1", "flocon"), {"flocon"}),
                                 K(E("snowflake-2", "flocon fleuri"), {"flocon"})}}));
    // The tree branch in four ways, then the sprout and the potted seedling, each with its own
    // keyword.
    more("Plantes - Chêne", join({fourWays("tree-branch", "branche", "e", {"branche"}),
                                  {K(E("sprout", "pousse"), {"pousse"}),
                                   K(E("seedling", "plant en pot"), {"plant"})}}));
}

// A charge as drawn and mirrored, for charges that face no particular way.
std::vector<Variant> bothWays(const char* name, const char* hint, const char* turnedHint,
                              std::initializer_list<const char*> keywords = {})
{
    // The hints are given whole, unlike in fourWays, so a pair need not share a stem, as with
    // "dextre ouverte" and "senestre ouverte" for the palm below. Both entries share the keywords.
    return {K(E(name, hint), keywords), K(M(name, turnedHint), keywords)};
}

// A drawing facing dexter, its twin facing sinister, under hints that name
// the beast ("cheval passant") and linked by the beast's own word.
std::vector<Variant> beastPair(const char* hint, const char* turnedHint, std::function<Art()> art,
                               const char* word)
{
    Variant v = D(hint, std::move(art));
    // The word is appended with << to whatever keywords D gave the variant, not set through K as
    // in pairOf. The twin is derived afterwards from the variant that already holds the word.
    v.keywords << QString::fromUtf8(word);
    return {v, mirroredAs(v, turnedHint)};
}

void moreCharges3(Table& first, Table& second)
{
    // This runs last of the three, so its entries follow those of moreCharges and moreCharges2 in
    // every element they share.
    const MoreEntries more{first, second};
    // The attitudes of the principal beasts still missing.
    more("Animaux - Lion", pairOf("arrêté", "arrêté contourné", [] { return lionStatant(); }));
    // Four beastPairs make eight entries, each pair drawn by horse() with one HorseAttitude and
    // keyed "cheval". The plain horse is filed under Pegasus; no a() call in this file adds a
    // horse element.
    more("Monstres - Pégase", join({beastPair(
                                        "cheval passant", "cheval passant contourné",
                                        [] { return horse(HorseAttitude::Passant); }, "cheval"),
                                    beastPair(
                                        "cheval cabré", "cheval cabré contourné",
                                        [] { return horse(HorseAttitude::Rearing); }, "cheval"),
                                    beastPair(
                                        "cheval courant", "cheval courant contourné",
                                        [] { return horse(HorseAttitude::Courant); }, "cheval"),
                                    beastPair(
                                        "cheval saillant", "cheval saillant contourné",
                                        [] { return horse(HorseAttitude::Salient); }, "cheval")}));
    // The same four attitudes with horse()'s second argument set to true, giving eight entries
    // keyed "licorne".
    more("Monstres - Tête de licorne",
         join({beastPair(
                   "licorne passante", "licorne passante contournée",
                   [] { return horse(HorseAttitude::Passant, true); }, "licorne"),
               beastPair(
                   "licorne cabrée", "licorne cabrée contournée",
                   [] { return horse(HorseAttitude::Rearing, true); }, "licorne"),
               beastPair(
                   "licorne courante", "licorne courante contournée",
                   [] { return horse(HorseAttitude::Courant, true); }, "licorne"),
               beastPair(
                   "licorne saillante", "licorne saillante contournée",
                   [] { return horse(HorseAttitude::Salient, true); }, "licorne")}));
    const auto deer = [] { return mirrored(icon(QStringLiteral("deer"))); };
    // deerRunning copies the deer lambda and passes running four fixed figures. The "élancé" pair
    // reuses it and turns its result by 22 degrees, so both pairs start from the same mirrored
    // deer icon.
    const auto deerRunning = [deer] {
        return running(deer(), 0.72, {0.28, 0.7}, {0.8, 0.68}, 0.045);
    };
    more("Animaux - Cerf", join({pairOf("courant", "courant contourné", deerRunning),
                                 pairOf("élancé", "élancé contourné",
                                        [deerRunning] { return turned(deerRunning(), 22); })}));
    const auto boar = [] { return mirrored(icon(QStringLiteral("boar"))); };
    more("Animaux - Sanglier",
         join({
             pairOf("courant", "courant contourné",
                    [boar] {
                        // Each call fetches and mirrors the boar icon afresh; the figures passed
                        // to running differ from the deer's.
                        return running(boar(), 0.78, {0.3, 0.74}, {0.82, 0.72}, 0.07);
                    }),
         }));
    // The wolf: the walking feline's body under a wolf's head.
    const auto wolf = [] {
        // The wolf is built from the feline icon with the wolf head, then mirrored. It is filed
        // under the fox element as a beastPair keyed "loup".
        return mirrored(withHeadOf(QStringLiteral("feline"), QStringLiteral("wolf-head")));
    };
    more("Animaux - Renard", join({
                                 beastPair("loup passant", "loup passant contourné", wolf, "loup"),
                             }));
    const auto dog = [] {
        // The same feline body with the hound head, used for the dog's "passant" pair, which has
        // no keywords.
        return mirrored(withHeadOf(QStringLiteral("feline"), QStringLiteral("hound")));
    };
    more("Animaux - Chien", pairOf("passant", "passant contourné", dog));
    // The griffin icon is mirrored and then turned by -26 degrees; both facings come from that one
    // drawing through pairOf.
    more("Monstres - Griffon", pairOf("saillant", "saillant contourné", [] {
             return turned(mirrored(icon(QStringLiteral("griffin-symbol"))), -26);
         }));

    // Beasts, birds and fish of other lands and waters.
    more("Animaux - Taureau", pair("bison", true, "bison", "bison contourné", {"bison"}));
    // No keyword list is passed, so both goat-bust entries go through K with an empty one.
    more("Animaux - Tête de bouc", pair("goat", true, "buste de bouc", "buste de bouc contourné"));
    // The mammoth and the rhinoceros head are filed under the elephant, each pair keyed by its own
    // beast.
    more("Animaux - Éléphant",
         join({pair("mammoth", true, "mammouth", "mammouth contourné", {"mammouth"}),
               pair("rhinoceros-horn", true, "tête de rhinocéros", "tête de rhinocéros contournée",
                    {"rhinocéros"})}));
    // The kangaroo is filed under the coney, both facings keyed "kangourou".
    more("Animaux - Lapin",
         pair("kangaroo", true, "kangourou", "kangourou contourné", {"kangourou"}));
    // Both pig entries carry two keywords, "porc" and "cochon".
    more("Animaux - Sanglier", pair("pig", true, "porc", "porc contourné", {"porc", "cochon"}));
    more("Animaux - Écureuil", pair("beaver", true, "castor", "castor contourné", {"castor"}));
    // The fox tail in both ways, keyed "queue".
    more("Animaux - Renard",
         bothWays("fox-tail", "queue de renard", "queue de renard contournée", {"queue"}));
    // A single entry with two keywords, "décharné" and "bucrane".
    more("Animaux - Rencontre de taureau",
         {K(E("horned-skull", "décharnée"), {"décharné", "bucrane"})});
    // A second tortoise pair without keywords, after the turtle entries of allCharges and
    // moreCharges.
    more("Animaux - Tortue",
         pair("tortoise", true, "tortue terrestre", "tortue terrestre contournée"));
    // The cobra as a single entry, then the eel in both ways.
    more("Animaux - Serpent",
         join({{K(E("cobra", "cobra dressé"), {"cobra"})},
               bothWays("eel", "anguille", "anguille contournée", {"anguille"})}));
    // The fly as a single entry, then the mantis in both ways.
    more("Animaux - Abeille",
         join({{K(E("fly", "mouche"), {"mouche"})},
               bothWays("praying-mantis", "mante", "mante contournée", {"mante"})}));
    // Two more pairs under the heron element, each keyed by its own bird.
    more("Oiseaux - Héron",
         join({pair("ostrich", true, "autruche", "autruche contournée", {"autruche"}),
               pair("flamingo", true, "flamant", "flamant contourné", {"flamant"})}));
    // Three pairs, six entries. The penguin pair carries "manchot" and "pingouin", and the goose
    // pair shares "oie" with the goose added in moreCharges.
    more("Oiseaux - Cygne",
         join({pair("penguin", true, "manchot", "manchot contourné", {"manchot", "pingouin"}),
               pair("goose", true, "oie domestique", "oie domestique contournée", {"oie"}),
               pair("seagull", true, "mouette", "mouette contournée", {"mouette"})}));
    // The vulture pair keyed "vautour", under the falcon element.
    more("Oiseaux - Faucon", pair("vulture", true, "vautour", "vautour contourné", {"vautour"}));
    more("Oiseaux - Colombe",
         pair("hummingbird", true, "colibri", "colibri contourné", {"colibri"}));
    // The kiwi pair keyed "kiwi", under the cock element.
    more("Oiseaux - Coq", pair("kiwi-bird", true, "kiwi", "kiwi contourné", {"kiwi"}));
    // The bird claw in both ways, keyed "patte", under the eagle's head element.
    more("Oiseaux - Tête d'aigle",
         bothWays("bird-claw", "patte d'aigle", "patte d'aigle contournée", {"patte"}));
    // The nest of birds as a single entry keyed "nid".
    more("Oiseaux - Merlette", {K(E("nest-birds", "nid"), {"nid"})});
    more("Poissons - Bar", bothWays("manta-ray", "raie", "raie contournée", {"raie"}));
    more("Poissons - Crabe", bothWays("shrimp", "crevette", "crevette contournée", {"crevette"}));
    // The swirled shell in both ways, without keywords.
    more("Poissons - Coquille", bothWays("swirled-shell", "volute", "volute contournée"));

    // Weapons and armour.
    more("Armes - Épées en sautoir",
         {K(E("crossed-sabres", "sabres passés en sautoir"), {"sabre"}),
          K(E("dervish-swords", "cimeterres passés en sautoir"), {"cimeterre"})});
    // These are the same three angles that along("piercing-sword", 45) would give, -135, -180 and
    // -90, here under hints that begin with "pointue". The sword in the stone and the winged sword
    // follow.
    more("Armes - Épée",
         join({{R("piercing-sword", -90 - 45, "pointue en pal"),
                R("piercing-sword", -135 - 45, "pointue en bande"),
                R("piercing-sword", -45 - 45, "pointue en barre")},
               bothWays("sword-in-stone", "fichée dans un roc", "fichée dans un roc, contournée"),
               {K(E("winged-sword", "ailée"), {"ailé"})}}));
    more("Armes - Hache",
         join({bothWays("tomahawk", "tomahawk", "tomahawk contourné", {"tomahawk"}),
               bothWays("stone-axe", "de pierre", "de pierre contournée"),
               bothWays("fire-axe", "de charpentier", "de charpentier contournée")}));
    // One entry keyed "lance".
    more("Armes - Hallebarde", {K(E("spears", "faisceau de lances"), {"lance"})});
    // Eight E entries from eight shield icons, none with keywords.
    more("Armes - Bouclier",
         {E("viking-shield", "rond à umbo"), E("templar-shield", "à la croix"),
          E("cross-shield", "à la croix pattée"), E("checked-shield", "écartelé"),
          E("edged-shield", "à l'orle"), E("heart-shield", "au cœur"),
          E("rosa-shield", "à l'étoile"), E("dragon-shield", "au losange")});
    // Six E entries from six helmet icons, none with keywords.
    more("Armes - Heaume",
         {E("centurion-helmet", "de centurion"), E("samurai-helmet", "de samouraï"),
          E("brutal-helm", "à cornes de bélier"), E("frog-mouth-helm", "à bouche de grenouille"),
          E("dwarf-helmet", "à nasal"), E("warlord-helmet", "de seigneur")});
    more("Armes - Gantelet", bothWays("metal-hand", "de fer", "de fer contourné"));

    // The sky, crowns and plants.
    more("Astres - Étoile",
         {K(E("heptagram", "heptagramme"), {"heptagramme"}), E("beveled-star", "à rais biseautés"),
          E("justice-star", "à rais pommetés")});
    // The sunbeams carry no keyword; the eye carries "œil" and "providence".
    more("Astres - Soleil",
         {E("sunbeams", "en gloire"),
          K(E("all-seeing-eye", "œil de la Providence"), {"œil", "providence"})});
    // Two flowers in both ways with keywords, then four single flower entries without.
    more("Plantes - Tournesol",
         join({bothWays("cotton-flower", "cotonnier", "cotonnier contourné", {"coton"}),
               bothWays("vanilla-flower", "vanille", "vanille contournée", {"vanille"}),
               {E("spoted-flower", "fleur tachetée"), E("twirly-flower", "fleur tournoyante"),
                E("flower-star", "fleur étoilée"), E("flower-pot", "pot de fleurs")}}));
    // Five icons in both ways, ten entries; only the ginkgo pair carries a keyword.
    more("Plantes - Feuille de tilleul",
         join({bothWays("ginkgo-leaf", "de ginkgo", "de ginkgo contournée", {"ginkgo"}),
               bothWays("falling-leaf", "tombante", "tombante contournée"),
               bothWays("curled-leaf", "enroulée", "enroulée contournée"),
               bothWays("leaf-skeleton", "nervurée", "nervurée contournée"),
               bothWays("solid-leaf", "pleine", "pleine contournée")}));
    // The bonsai in both ways, then the burning tree with two keywords.
    more("Plantes - Chêne", join({bothWays("bonsai-tree", "bonsaï", "bonsaï contourné", {"bonsaï"}),
                                  {K(E("burning-tree", "arbre ardent"), {"ardent", "buisson"})}}));

    // Buildings.
    more("Architecture - Pont",
         join({{E("rialto-bridge", "couvert"), E("japanese-bridge", "en dos d'âne"),
                E("tall-bridge", "sur piles")},
               bothWays("drawbridge", "levis", "levis contourné", {"levis"})}));
    // The leaning tower in both ways, then the locked fortress as a single entry.
    more("Architecture - Tour", join({bothWays("pisa-tower", "penchée", "penchée contournée"),
                                      {E("locked-fortress", "fermée")}}));
    // One E entry.
    more("Architecture - Porte", {E("triple-gate", "à trois arches")});
    // The cathedral in both ways, without keywords.
    more("Architecture - Église",
         bothWays("saint-basil-cathedral", "à bulbes", "à bulbes contournée"));

    // Objects and tools.
    more("Objets - Livre",
         join({bothWays("black-book", "fermé de biais", "fermé de biais contourné"),
               {E("spell-book", "ouvert étoilé")},
               bothWays("scroll-quill", "parchemin à la plume", "parchemin à la plume contourné",
                        {"parchemin"})}));
    // The bellows are filed under the anvil, both facings keyed "soufflet".
    more("Outils - Enclume", bothWays("bellows", "soufflet", "soufflet contourné", {"soufflet"}));
    // The wheelbarrow in both ways, keyed "brouette".
    more("Outils - Roue", bothWays("wheelbarrow", "brouette", "brouette contournée", {"brouette"}));
    // The watering can and the beer stein in both ways, each keyed by its own word.
    more("Objets - Cruche",
         join({bothWays("watering-can", "arrosoir", "arrosoir contourné", {"arrosoir"}),
               bothWays("beer-stein", "chope", "chope contournée", {"chope"})}));
    // The crosscut saw in both ways, without keywords.
    more("Outils - Scie", bothWays("crosscut-saw", "passe-partout", "passe-partout contournée"));
    // The cage as a single entry, then the oil lamp in both ways keyed "lampe".
    more("Objets - Lanterne",
         join({{K(E("bird-cage", "cage"), {"cage"})},
               bothWays("magic-lamp", "lampe à huile", "lampe à huile contournée", {"lampe"})}));
    // One entry keyed "brasier".
    more("Objets - Flambeau", {K(E("fire-bowl", "brasier"), {"brasier"})});
    // The sundial as a single entry, then the sextant in both ways.
    more("Objets - Sablier",
         join({{K(E("sundial", "cadran solaire"), {"cadran"})},
               bothWays("sextant", "sextant", "sextant contourné", {"sextant"})}));
    // The jewelled ring shares the keyword "anneau" with the rings added in moreCharges2.
    more("Objets - Cadenas", {K(E("diamond-ring", "anneau gemmé"), {"anneau"})});
    // The pendant key in both ways, then one more key icon; these join the "Outils - Clé" element
    // in the 'm' table.
    more("Outils - Clé", join({bothWays("pendant-key", "pendante", "pendante contournée"),
                               {E("boss-key", "à l'anneau cornu")}}));
    // Three E entries, none with keywords.
    more("Figure humaine - Cœur", {E("chained-heart", "enchaîné"), E("locked-heart", "cadenassé"),
                                   E("templar-heart", "croiseté")});
    // More charges that the silhouettes show well.
    more("Monstres - Pégase",
         beastPair(
             "cheval issant", "cheval issant contourné",
             [] { return issuing(horse(HorseAttitude::Rearing), 0.55); }, "cheval"));
    // The rearing unicorn passed through issuing at 0.55, the same figure used for the rearing
    // horse of the entry above.
    more("Monstres - Tête de licorne",
         beastPair(
             "licorne issante", "licorne issante contournée",
             [] { return issuing(horse(HorseAttitude::Rearing, true), 0.55); }, "licorne"));
    // The deer icon is mirrored and passed to foreQuarter with two fixed figures; the twin comes
    // from pairOf.
    more("Animaux - Rencontre de cerf", pairOf("tête de profil", "tête de profil contournée", [] {
             return foreQuarter(mirrored(icon(QStringLiteral("deer"))), 0.42, 0.5);
         }));
    // Two wing icons in both ways, four entries, after the wings of allCharges and moreCharges.
    more("Oiseaux - Vol",
         join({bothWays("curly-wing", "demi-vol recourbé", "demi-vol recourbé contourné"),
               bothWays("liberty-wing", "demi-vol levé", "demi-vol levé contourné")}));
    // The curved knife in both ways keyed "cimeterre", the same word as the crossed scimitars,
    // then three daggers keyed "dague".
    more("Armes - Épée",
         join({bothWays("curvy-knife", "cimeterre", "cimeterre contourné", {"cimeterre"}),
               {K(E("daggers", "trois dagues"), {"dague"})}}));
    // One E entry.
    more("Armes - Épées en sautoir", {E("swords-emblem", "sur un écu")});
    // The hatchet in both ways, keyed "hachette".
    more("Armes - Hache", bothWays("hatchet", "hachette", "hachette contournée", {"hachette"}));
    // One entry keyed "hachette", the same word as the hatchet above.
    more("Armes - Haches en sautoir", {K(E("hatchets", "hachettes en sautoir"), {"hachette"})});
    // The mace head as a single entry, then the club in both ways; diagonal later adds the club's
    // turned lines.
    more("Armes - Masse d'armes",
         join({{K(E("mace-head", "boule cloutée"), {"boule"})},
               bothWays("wood-club", "massue", "massue contournée", {"massue"})}));
    // The hint "à pointe contourné" is masculine, matching the helm.
    more("Armes - Heaume", bothWays("pickelhaube", "à pointe", "à pointe contourné"));
    // The compass rose is filed under the star element with the two-word keyword "rose des vents".
    more("Astres - Étoile", {K(E("compass", "rose des vents"), {"rose des vents"})});
    more("Plantes - Tournesol", {K(E("daisy", "marguerite"), {"marguerite"})});
    // The ear of maize in both ways, keyed "maïs".
    more("Plantes - Épis de blé",
         bothWays("corn", "épi de maïs", "épi de maïs contourné", {"maïs"}));
    // The shamrock in both ways, the clubs suit as a single entry, then the lily pads in both ways
    // keyed "nénuphar".
    more("Plantes - Trèfle",
         join({bothWays("shamrock", "à trois feuilles", "à trois feuilles contourné"),
               {E("clubs", "de cartes")},
               bothWays("lily-pads", "feuilles de nénuphar", "feuilles de nénuphar contournées",
                        {"nénuphar"})}));
    more("Plantes - Feuille de tilleul",
         bothWays("monstera-leaf", "découpée", "découpée contournée"));
    // One entry keyed "ananas", under the pear element.
    more("Plantes - Poire", {K(E("pineapple", "ananas"), {"ananas"})});
    more("Plantes - Pomme", {E("apple-seeds", "tranchée")});
    more("Poissons - Coquille", {K(E("oyster-pearl", "huître perlière"), {"huître", "perle"})});
    more("Poissons - Bar", {K(E("fishing-net", "filet"), {"filet"})});
    // One entry keyed "rempart".
    more("Architecture - Mur", {K(E("defensive-wall", "rempart"), {"rempart"})});
    more("Architecture - Église", {E("egyptian-temple", "temple égyptien")});
    // A house keyed "maison", the same word as the house pair of moreCharges2, then the hill fort
    // in both ways.
    more("Architecture - Château",
         join({{K(E("family-house", "maison à étage"), {"maison"})},
               bothWays("hill-fort", "sur un mont", "sur un mont contourné")}));
    more("Architecture - Tente", {K(E("hut", "hutte"), {"hutte"})});
    more("Objets - Ruche", {K(E("honeycomb", "rayon de miel"), {"rayon"})});
    // Three single vessels each with a keyword, then the pouring pot in both ways, which shares
    // "pot" with the covered jar.
    more("Objets - Cruche",
         join({{K(E("basket", "panier"), {"panier"}), K(E("covered-jar", "pot couvert"), {"pot"}),
                K(E("wine-bottle", "bouteille"), {"bouteille"})},
               bothWays("pouring-pot", "pot versant", "pot versant contourné", {"pot"})}));
    more("Objets - Coupe", bothWays("cooking-pot", "marmite", "marmite contournée", {"marmite"}));
    more("Objets - Cadenas", {K(E("bowen-knot", "nœud de Bowen"), {"nœud"}),
                              K(E("pearl-necklace", "collier"), {"collier"})});
    // The sail as a single entry, then the schooner in both ways.
    more("Objets - Navire",
         join({{K(E("sail", "voile"), {"voile"})},
               bothWays("shooner-sailboat", "goélette", "goélette contournée", {"goélette"})}));
    // The sailboat in both ways, without keywords.
    more("Objets - Barque", bothWays("sailboat", "à la voile", "à la voile contournée"));
    more("Outils - Marteau",
         bothWays("chisel", "ciseau de tailleur", "ciseau de tailleur contourné", {"ciseau"}));
    more("Outils - Râteau", join({bothWays("spade", "bêche", "bêche contournée", {"bêche"}),
                                  {K(E("comb", "peigne"), {"peigne"})}}));
    // The crook and flail in both ways, keyed "crosse", then the throne keyed "trône".
    more("Couronnes - Couronne",
         join({bothWays("crook-flail", "crosse et fléau", "crosse et fléau contournés", {"crosse"}),
               {K(E("stone-throne", "trône"), {"trône"})}}));
    more("Couronnes - Couronne de laurier", {E("laurels-trophy", "au trophée")});
    // Three icons in both ways, six entries. Only the palm's pair uses two hints without a shared
    // stem.
    more("Figure humaine - Main",
         join({bothWays("palm", "dextre ouverte", "senestre ouverte"),
               bothWays("open-palm", "tendue", "tendue contournée"),
               bothWays("skeletal-hand", "décharnée", "décharnée contournée")}));
    // The kneeling figure in both ways, then three single figures; the two monks share the keyword
    // "moine".
    more("Figure humaine - Roi",
         join({bothWays("kneeling", "priant", "priant contourné", {"priant"}),
               {K(E("prayer", "moine en prière"), {"moine"}),
                K(E("cowled", "moine encapuchonné"), {"moine"}),
                K(E("stone-bust", "buste"), {"buste"})}}));
    // Long charges laid along the other lines of the shield (the lines
    // that the silhouette and its mirror image give are there already).
    more("Armes - Masse d'armes", diagonal("wood-club", "massue", "e", {"massue"}, {0, 1}));
    more("Armes - Hache", join({diagonal("tomahawk", "tomahawk", "", {"tomahawk"}, {0, 1}),
                                diagonal("stone-axe", "de pierre", "e", {}, {0, 1}),
                                diagonal("fire-axe", "de charpentier", "e", {}, {0, 1}, true)}));
    // The gorilla pair is filed under the elephant element.
    more("Animaux - Éléphant", pair("gorilla", true, "gorille", "gorille contourné", {"gorille"}));
    more("Animaux - Renard", {K(E("badger", "tête de blaireau de front"), {"blaireau"})});
    more("Poissons - Baleine", {K(E("walrus-head", "tête de morse de front"), {"morse"})});
    more("Poissons - Crabe", {K(E("giant-squid", "calmar géant"), {"calmar"})});
    more("Plantes - Palmier", bothWays("cactus", "cactus", "cactus contourné", {"cactus"}));
    more("Outils - Scie", bothWays("sewing-needle", "aiguille enfilée",
                                   "aiguille enfilée contournée", {"aiguille"}));
    // The bare foot in both ways, keyed "pied", filed under the arm element.
    more("Figure humaine - Bras", bothWays("barefoot", "pied", "pied contourné", {"pied"}));
    // The paw print is the last entry added. It joins the bear element after that element's
    // passant pair, issant pair and front head.
    more("Animaux - Ours", {K(E("flat-paw-print", "empreinte de patte"), {"patte"})});
}

// Every figurative charge in catalogue order; the first 120 form the first
// set ("m"), the next ones the second set ("a").
void allCharges(Table& first, Table& second)
{
    // count++ < 120 sends calls 0 to 119, the first 120 elements, to the 'm' table, and every
    // later call to 'a'. Counting the calls below, "Outils - Clé" is the 120th and "Outils - Clés"
    // the first of 'a'. Adding, removing or moving an a() call before that point moves an element
    // across the boundary.
    int count = 0;
    const auto a = [&](const char* fr, const char* en, std::vector<Variant> v) {
        add(count++ < 120 ? first : second, fr, en, std::move(v));
    };
    // Animals
    a("Animaux - Lion", "Animals - Lion",
      {D("rampant", [] { return lionRampant(); }),
       D("rampant contourné", [] { return mirrored(lionRampant()); }),
       D("rampant couronné", [] { return lionRampant(true); }),
       D("rampant couronné contourné", [] { return mirrored(lionRampant(true)); })});
    // Four entries from head(): erased and couped, each facing both ways, from the lion icon
    // mirrored because it faces right.
    a("Animaux - Tête de lion", "Animals - Lion's head", head("lion", true));
    a("Animaux - Ours", "Animals - Bear",
      beast("polar-bear", true, "passant", "passant contourné"));
    a("Animaux - Tête d'ours", "Animals - Bear's head", head("bear-head", true));
    a("Animaux - Tête de loup", "Animals - Wolf's head", head("wolf-head", true));
    a("Animaux - Renard", "Animals - Fox", beast("fox", false, "assis", "assis contourné"));
    a("Animaux - Chien", "Animals - Dog", beast("sitting-dog", true, "assis", "assis contourné"));
    a("Animaux - Tête de chien", "Animals - Hound's head", head("hound", true));
    a("Animaux - Sanglier", "Animals - Boar", beast("boar", true, "passant", "passant contourné"));
    a("Animaux - Taureau", "Animals - Bull",
      beast("charging-bull", true, "furieux", "furieux contourné"));
    a("Animaux - Rencontre de taureau", "Animals - Bull's head caboshed",
      {E("bull", "de front"), E("bull-horns", "cornes seules")});
    a("Animaux - Cerf", "Animals - Stag", beast("deer", true, "passant", "passant contourné"));
    a("Animaux - Rencontre de cerf", "Animals - Stag's head caboshed",
      {E("stag-head", "de front"), E("deer-head", "ramée")});
    a("Animaux - Tête de cheval", "Animals - Horse's head", head("horse-head", true));
    a("Animaux - Âne", "Animals - Ass", beast("donkey", true, "passant", "passant contourné"));
    a("Animaux - Tête de bouc", "Animals - Goat's head", head("goat", true));
    a("Animaux - Mouton", "Animals - Sheep", beast("sheep", true, "passant", "passant contourné"));
    a("Animaux - Chameau", "Animals - Camel", beast("camel", true, "passant", "passant contourné"));
    a("Animaux - Éléphant", "Animals - Elephant",
      beast("elephant", true, "passant", "passant contourné"));
    a("Animaux - Lapin", "Animals - Coney", beast("rabbit", true, "assis", "assis contourné"));
    a("Animaux - Écureuil", "Animals - Squirrel",
      beast("squirrel", true, "assis", "assis contourné"));
    a("Animaux - Chat", "Animals - Cat", beast("cat", true, "couché", "couché contourné"));
    a("Animaux - Porc-épic", "Animals - Porcupine",
      beast("porcupine", true, "passant", "passant contourné"));
    // The tortoise starts with two entries, at 0 and 90. moreCharges leaves "en fasce" out of its
    // turnings call because of the R entry here.
    a("Animaux - Tortue", "Animals - Tortoise",
      {E("turtle", "en pal"), R("turtle", 90, "en fasce")});
    a("Animaux - Grenouille", "Animals - Frog", {E("frog", "en pal"), R("frog", 180, "renversée")});
    a("Animaux - Escargot", "Animals - Snail",
      beast("snail", true, "rampant", "rampant contourné"));
    // The scorpion starts on the bend lines; moreCharges adds R entries at 45 and -135.
    a("Animaux - Scorpion", "Animals - Scorpion",
      {E("scorpion", "en bande"), M("scorpion", "en barre")});
    a("Animaux - Abeille", "Animals - Bee", {E("bee", "volante"), M("bee", "volante contournée")});
    a("Animaux - Papillon", "Animals - Butterfly",
      {E("butterfly", "volant"), M("butterfly", "volant contourné")});
    a("Animaux - Tête de bélier", "Animals - Ram's head", head("ram-profile", true));
    a("Animaux - Serpent", "Animals - Serpent",
      {E("snake", "ondoyant en pal"), M("snake", "ondoyant contourné"), E("rattlesnake", "lové")});
    // Monsters
    a("Monstres - Griffon", "Monsters - Griffin",
      beast("griffin-symbol", true, "rampant", "rampant contourné"));
    a("Monstres - Dragon", "Monsters - Dragon",
      {E("wyvern", "ailé, de front"), E("dragon-spiral", "lové")});
    // The same four forms that head("dragon-head", true) would give, written out so that
    // "hérissée" can sit between the erased and the couped ones.
    a("Monstres - Tête de dragon", "Monsters - Dragon's head",
      {D("arrachée", [] { return erased(mirrored(icon(QStringLiteral("dragon-head"))), 0.86); }),
       D("arrachée contournée",
         [] { return mirrored(erased(mirrored(icon(QStringLiteral("dragon-head"))), 0.86)); }),
       E("spiked-dragon-head", "hérissée"),
       D("coupée", [] { return couped(mirrored(icon(QStringLiteral("dragon-head"))), 0.86); }),
       D("coupée contournée",
         [] { return mirrored(couped(mirrored(icon(QStringLiteral("dragon-head"))), 0.86)); })});
    a("Monstres - Hydre", "Monsters - Hydra",
      beast("hydra", true, "à trois têtes", "à trois têtes contournée"));
    a("Monstres - Serpent de mer", "Monsters - Sea serpent",
      beast("sea-serpent", true, "ondoyant", "ondoyant contourné"));
    a("Monstres - Pégase", "Monsters - Pegasus",
      beast("pegasus", true, "naissant", "naissant contourné"));
    a("Monstres - Tête de licorne", "Monsters - Unicorn's head", head("unicorn", true));
    a("Monstres - Centaure", "Monsters - Centaur",
      beast("centaur", true, "passant", "passant contourné"));
    // beast with facesRight false: "de profil" goes with the E call.
    a("Monstres - Sirène", "Monsters - Mermaid",
      beast("mermaid", false, "de profil", "contournée"));
    a("Monstres - Harpie", "Monsters - Harpy", {E("harpy", "de front, les ailes ouvertes")});
    a("Monstres - Salamandre", "Monsters - Salamander",
      {E("salamander", "en pal"), M("salamander", "contournée")});
    a("Monstres - Loup-garou", "Monsters - Werewolf",
      beast("werewolf", true, "rampant", "rampant contourné"));
    // Birds
    a("Oiseaux - Aigle", "Birds - Eagle",
      {M("eagle-emblem", "au vol déployé"), E("eagle-emblem", "au vol déployé, contournée"),
       E("hawk-emblem", "essorant")});
    a("Oiseaux - Tête d'aigle", "Birds - Eagle's head", head("eagle-head", true));
    a("Oiseaux - Colombe", "Birds - Dove",
      {E("dove", "volante"), M("dove", "volante contournée"),
       E("peace-dove", "au rameau d'olivier")});
    a("Oiseaux - Corbeau", "Birds - Raven", beast("raven", true, "arrêté", "arrêté contourné"));
    a("Oiseaux - Hibou", "Birds - Owl", {E("owl", "de front"), E("barn-owl", "chouette")});
    a("Oiseaux - Coq", "Birds - Cock", beast("rooster", true, "chantant", "chantant contourné"));
    a("Oiseaux - Cygne", "Birds - Swan", beast("swan", true, "nageant", "nageant contourné"));
    a("Oiseaux - Héron", "Birds - Heron", beast("heron", true, "arrêté", "arrêté contourné"));
    a("Oiseaux - Merlette", "Birds - Martlet",
      beast("sparrow", true, "arrêtée", "arrêtée contournée"));
    a("Oiseaux - Faucon", "Birds - Falcon",
      beast("egyptian-bird", true, "arrêté", "arrêté contourné"));
    // The panther sits among the birds, so it is the 54th element; moving it would change the
    // count that decides the 'm' / 'a' split.
    a("Animaux - Panthère", "Animals - Panther",
      beast("feline", true, "passante", "passante contournée"));
    // The feather at -45 "en pal", then as an E entry "en barre", then the quill.
    a("Oiseaux - Plume", "Birds - Feather",
      {R("feather", -45, "en pal"), E("feather", "en barre"), E("quill", "à écrire")});
    a("Oiseaux - Vol", "Birds - Wings",
      {D("vol ouvert", [] { return wingPair(); }), E("feathered-wing", "demi-vol"),
       M("feathered-wing", "demi-vol contourné")});
    // Fish and sea creatures
    a("Poissons - Dauphin", "Fish - Dolphin",
      beast("dolphin", true, "plongeant", "plongeant contourné"));
    a("Poissons - Baleine", "Fish - Whale",
      beast("sperm-whale", true, "nageante", "nageante contournée"));
    a("Poissons - Hippocampe", "Fish - Sea-horse", beast("seahorse", true, "en pal", "contourné"));
    a("Poissons - Bar", "Fish - Barbel",
      {E("double-fish", "deux bars l'un sur l'autre"), M("flatfish", "en fasce"),
       E("flatfish", "en fasce contourné")});
    a("Poissons - Crabe", "Fish - Crab", {E("crab", "en pal"), R("crab", 180, "renversé")});
    a("Monstres - Sphinx", "Monsters - Sphinx",
      {M("greek-sphinx", "couché"), E("greek-sphinx", "couché contourné"),
       E("egyptian-sphinx", "à l'égyptienne")});
    // The scallop drawing and its reversed form, then the whelk in both facings keyed "buccin".
    a("Poissons - Coquille", "Fish - Shell",
      {D("en pal", [] { return scallop(); }), D("renversée", [] { return reversed(scallop()); }),
       K(E("spiral-shell", "buccin"), {"buccin"}),
       K(M("spiral-shell", "buccin contourné"), {"buccin"})});
    // Plants
    a("Plantes - Rose", "Plants - Rose", {E("rose", "tigée"), M("rose", "tigée contournée")});
    a("Plantes - Fleur de lis", "Plants - Fleur-de-lis",
      {E("fleur-de-lys", "épanouie"), R("fleur-de-lys", 180, "renversée"),
       D("florencée", [] { return fleurFlorencee(); }),
       D("florencée renversée", [] { return reversed(fleurFlorencee()); }),
       E("trefoil-lily", "lis de jardin")});
    a("Plantes - Chêne", "Plants - Oak tree",
      {E("oak", "arraché"), E("holy-oak", "au naturel"), E("beech", "terrassé")});
    a("Plantes - Sapin", "Plants - Fir tree",
      {E("pine-tree", "arraché"), M("pine-tree", "arraché contourné")});
    a("Plantes - Palmier", "Plants - Palm tree",
      {E("palm-tree", "terrassé"), M("palm-tree", "contourné")});
    a("Plantes - Saule", "Plants - Willow",
      {E("willow-tree", "pleureur"), M("willow-tree", "contourné")});
    a("Plantes - Feuille de chêne", "Plants - Oak leaf",
      {E("oak-leaf", "en bande"), M("oak-leaf", "en barre")});
    a("Plantes - Feuille d'érable", "Plants - Maple leaf",
      {E("maple-leaf", "tigée"), M("maple-leaf", "contournée")});
    a("Plantes - Feuille de tilleul", "Plants - Linden leaf",
      {E("linden-leaf", "en barre"), M("linden-leaf", "en bande")});
    a("Plantes - Épis de blé", "Plants - Ears of wheat",
      {E("wheat", "en gerbe"), M("wheat", "contournés")});
    a("Plantes - Grappe de raisin", "Plants - Bunch of grapes",
      {E("grapes", "tigée"), M("grapes", "contournée")});
    a("Plantes - Gland", "Plants - Acorn", {E("acorn", "tigé"), R("acorn", 180, "renversé")});
    // The four-leaf clover as an E entry, then turned by 45 for "en sautoir".
    a("Plantes - Trèfle", "Plants - Trefoil",
      {E("clover", "quatre-feuilles"), R("clover", 45, "en sautoir")});
    a("Plantes - Tournesol", "Plants - Sunflower",
      {E("sunflower", "épanoui"), R("sunflower", 15, "tourné")});
    a("Plantes - Pomme", "Plants - Apple",
      {E("shiny-apple", "tigée"), M("shiny-apple", "contournée")});
    a("Plantes - Poire", "Plants - Pear", {E("pear", "tigée"), R("pear", 180, "renversée")});
    a("Plantes - Cerises", "Plants - Cherries",
      {E("cherry", "tigées"), M("cherry", "contournées")});
    a("Plantes - Pampre", "Plants - Vine leaf",
      {E("vine-leaf", "feuillé"), M("vine-leaf", "contourné")});
    // Celestial bodies
    a("Astres - Soleil", "Celestial - Sun", {E("sun", "rayonnant"), E("heraldic-sun", "figuré")});
    a("Astres - Soleil levant", "Celestial - Rising sun",
      {E("sunrise", "issant"), R("sunrise", 180, "renversé")});
    a("Astres - Lune", "Celestial - Moon",
      {E("moon", "croissant"), M("moon", "croissant contourné"), E("evil-moon", "figurée")});
    // The eight-pointed star at 0, then turned by 22.5 degrees, half the angle between two of its
    // points.
    a("Astres - Étoile", "Celestial - Star",
      {E("polar-star", "à huit rais"), R("polar-star", 22.5, "à huit rais, tournée")});
    a("Astres - Comète", "Celestial - Comet",
      {E("comet-spark", "chevelue"), E("falling-star", "filante"),
       M("falling-star", "filante contournée")});
    a("Astres - Nuée", "Celestial - Cloud",
      {E("fluffy-cloud", "en spirale"), E("sun-cloud", "au soleil")});
    a("Astres - Foudre", "Celestial - Thunderbolt",
      {E("lightning-trio", "trois éclairs"), M("lightning-trio", "contournée")});
    // Architecture
    a("Architecture - Tour", "Architecture - Tower",
      {E("white-tower", "crénelée"), E("stone-tower", "maçonnée"),
       E("guarded-tower", "ouverte, gardée")});
    a("Architecture - Tour de guet", "Architecture - Watchtower",
      {E("watchtower", "en charpente"), E("siege-tower", "de siège")});
    a("Architecture - Château", "Architecture - Castle",
      {E("elven-castle", "donjonné"), E("castle-ruins", "ruiné"), E("tower-flag", "pavillonné")});
    a("Architecture - Église", "Architecture - Church",
      {E("church", "clochée"), M("church", "contournée"), E("viking-church", "à étages")});
    a("Architecture - Porte", "Architecture - Gate",
      {E("gate", "fermée"), E("medieval-gate", "fortifiée"), E("dungeon-gate", "ouverte")});
    a("Architecture - Pont", "Architecture - Bridge",
      {E("arch-bridge", "d'une arche"), E("stone-bridge", "maçonné"), E("bridge", "ajouré")});
    a("Architecture - Moulin à vent", "Architecture - Windmill",
      {E("windmill", "aux ailes"), M("windmill", "contourné")});
    a("Architecture - Moulin à eau", "Architecture - Water mill",
      {E("water-mill", "à roue"), M("water-mill", "contourné")});
    a("Architecture - Puits", "Architecture - Well",
      {E("well", "couvert"), M("well", "contourné")});
    a("Architecture - Fontaine", "Architecture - Fountain",
      {E("fountain", "jaillissante"), E("water-fountain", "à vasque")});
    a("Architecture - Mur", "Architecture - Wall",
      {E("stone-wall", "maçonné"), E("brick-wall", "de briques")});
    a("Architecture - Phare", "Architecture - Lighthouse",
      {E("lighthouse", "allumé"), M("lighthouse", "contourné")});
    a("Architecture - Tente", "Architecture - Tent",
      {E("medieval-pavilion", "pavillon"), E("barracks-tent", "tente")});
    // Weapons
    a("Armes - Épée", "Weapons - Sword", along("broadsword", -45));
    a("Armes - Glaive", "Weapons - Two-handed sword",
      {R("two-handed-sword", -180, "en bande"), R("two-handed-sword", -90, "en barre")});
    a("Armes - Épées en sautoir", "Weapons - Swords in saltire",
      {E("crossed-swords", "passées en sautoir")});
    a("Armes - Hache", "Weapons - Axe",
      {E("battle-axe", "d'armes"), E("war-axe", "de guerre"),
       M("war-axe", "de guerre contournée")});
    a("Armes - Haches en sautoir", "Weapons - Axes in saltire",
      {E("crossed-axes", "passées en sautoir")});
    a("Armes - Arc", "Weapons - Bow", {E("bow-arrow", "encoché"), M("bow-arrow", "contourné")});
    a("Armes - Arbalète", "Weapons - Crossbow",
      {E("crossbow", "bandée"), M("crossbow", "contournée")});
    // along with head 45 passes -135, -180 and -90 for "en pal", "en bande" and "en barre".
    a("Armes - Trident", "Weapons - Trident", along("trident", 45));
    a("Armes - Hallebarde", "Weapons - Halberd",
      {E("halberd", "fer"), M("halberd", "fer contourné")});
    a("Armes - Masse d'armes", "Weapons - Mace",
      {E("flanged-mace", "à ailettes"), E("spiked-mace", "cloutée")});
    a("Armes - Marteau d'armes", "Weapons - War hammer",
      {R("warhammer", -45, "en pal"), E("warhammer", "en barre"), E("thor-hammer", "de forge")});
    a("Armes - Flèche", "Weapons - Arrow",
      {R("barbed-arrow", -135, "en pal"), R("barbed-arrow", 180, "en bande"),
       E("arrowhead", "fer de flèche")});
    a("Armes - Canon", "Weapons - Cannon",
      beast("cannon", false, "sur son affût", "sur son affût contourné"));
    a("Armes - Bouclier", "Weapons - Shield",
      {E("round-shield", "rond"), E("roman-shield", "long")});
    a("Armes - Heaume", "Weapons - Helm",
      {E("visored-helm", "de front"), E("barbute", "barbute"), E("closed-barbute", "fermé")});
    a("Armes - Gantelet", "Weapons - Gauntlet",
      {E("mailed-fist", "fermé"), E("gauntlet", "ouvert"), M("gauntlet", "ouvert contourné")});
    a("Armes - Chausse-trape", "Weapons - Caltrap", {E("caltrops", "trois chausse-trapes")});
    // Tools and objects
    a("Outils - Ancre", "Tools - Anchor", along("anchor", -135));
    // With count at 119, this is the last element to go to the 'm' table.
    a("Outils - Clé", "Tools - Key",
      {E("key", "en pal"), R("key", 180, "renversée"), E("skeleton-key", "ouvragée")});
    // With count at 120, this is the first element to go to the 'a' table; every later a() call
    // goes there too.
    a("Outils - Clés", "Tools - Keys",
      {E("three-keys", "trois clés"), E("house-keys", "trousseau")});
    a("Outils - Faux", "Tools - Scythe", beast("scythe", false, "en pal", "contournée"));
    a("Outils - Faucille", "Tools - Sickle", beast("sickle", false, "en pal", "contournée"));
    a("Outils - Enclume", "Tools - Anvil", {E("anvil", "posée"), M("anvil", "contournée")});
    a("Outils - Marteau", "Tools - Hammer", along("claw-hammer", -45));
    a("Outils - Râteau", "Tools - Rake", along("rake", 45));
    // Head 70 gives the pitchfork the angles -160, -205 and -115; moreCharges adds 20 and 110.
    a("Outils - Fourche", "Tools - Pitchfork", along("pitchfork", 70));
    a("Outils - Cognée", "Tools - Wood axe",
      {E("wood-axe", "en pal"), M("wood-axe", "contournée")});
    a("Outils - Scie", "Tools - Saw", along("hand-saw", -45));
    a("Outils - Roue", "Tools - Wheel", {E("cartwheel", "de char"), E("spinning-wheel", "rouet")});
    a("Outils - Échelle", "Tools - Ladder",
      {E("ladder", "en pal"), R("ladder", -45, "en bande"), R("ladder", 45, "en barre")});
    a("Objets - Cloche", "Objects - Bell", {E("ringing-bell", "bataillée")});
    a("Objets - Sablier", "Objects - Hourglass",
      {E("hourglass", "en pal"), R("hourglass", 90, "en fasce")});
    a("Objets - Balance", "Objects - Scales", {E("scales", "en équilibre")});
    a("Objets - Coupe", "Objects - Cup",
      {E("jeweled-chalice", "calice"), E("trophy-cup", "coupe à anses"), E("wine-glass", "verre")});
    a("Objets - Livre", "Objects - Book", {E("open-book", "ouvert"), E("book-cover", "fermé")});
    a("Objets - Harpe", "Objects - Harp", beast("harp", false, "posée", "contournée"));
    a("Objets - Lyre", "Objects - Lyre", {E("lyre", "posée")});
    a("Objets - Cor de chasse", "Objects - Hunting horn",
      beast("hunting-horn", false, "lié", "lié contourné"));
    a("Objets - Trompe", "Objects - Trumpet", along("trumpet", -45));
    a("Objets - Lanterne", "Objects - Lantern",
      {E("lantern", "allumée"), E("old-lantern", "à l'ancienne")});
    // along with head -45 gives -45, -90 and 0, here with "allumé" hints in place of the defaults.
    a("Objets - Flambeau", "Objects - Torch",
      along("torch", -45, "allumé en pal", "allumé en bande", "allumé en barre"));
    a("Objets - Chandelle", "Objects - Candle", {E("candle-light", "allumée")});
    a("Objets - Fer à cheval", "Objects - Horseshoe",
      {E("horseshoe", "les branches en bas"), R("horseshoe", 180, "renversé")});
    a("Objets - Cadenas", "Objects - Padlock",
      {E("padlock", "fermé"), E("padlock-open", "ouvert")});
    a("Objets - Navire", "Objects - Ship",
      {E("drakkar", "drakkar"), E("galleon", "galion"), E("caravel", "caravelle")});
    a("Objets - Barque", "Objects - Boat",
      beast("small-fishing-sailboat", false, "voguant", "voguant contournée"));
    a("Objets - Gouvernail", "Objects - Ship's wheel", {E("ship-wheel", "roue de gouvernail")});
    a("Objets - Cruche", "Objects - Ewer",
      {E("jug", "posée"), M("jug", "contournée"), E("amphora", "amphore")});
    a("Objets - Ruche", "Objects - Beehive",
      {E("beehive", "posée"), E("tree-beehive", "essaimée")});
    a("Objets - Bannière", "Objects - Banner",
      {E("knight-banner", "croisée"), E("vertical-banner", "à l'épée"),
       E("tattered-banner", "déchirée")});
    a("Objets - Botte", "Objects - Boot", beast("leather-boot", false, "posée", "contournée"));
    // Crowns as charges
    a("Couronnes - Couronne", "Crowns - Crown",
      {E("queen-crown", "à fleurons"), E("crown", "à pointes"), E("jewel-crown", "gemmée")});
    a("Couronnes - Couronne de laurier", "Crowns - Laurel wreath",
      {E("laurel-crown", "à la couronne"), E("laurels", "couronne seule")});
    a("Couronnes - Couronne d'épines", "Crowns - Crown of thorns",
      {E("crown-of-thorns", "tressée")});
    a("Couronnes - Tiare", "Crowns - Papal tiara", {E("pope-crown", "pontificale")});
    // Crosses as objects
    a("Croix - Croix de Camargue", "Crosses - Camargue cross",
      {E("camargue-cross", "ancrée au cœur")});
    a("Croix - Croix de Jérusalem", "Crosses - Jerusalem cross",
      {E("jerusalem-cross", "potencée cantonnée")});
    a("Croix - Croix gothique", "Crosses - Gothic cross", {E("gothic-cross", "fleuronnée")});
    // The human figure
    a("Figure humaine - Cavalier", "Human figure - Horseman",
      beast("mounted-knight", true, "armé", "armé contourné"));
    a("Figure humaine - Guerrier", "Human figure - Warrior",
      beast("swordman", true, "à l'épée", "à l'épée contourné"));
    a("Figure humaine - Roi", "Human figure - King",
      {E("old-king", "tête couronnée"), E("king", "en buste")});
    a("Figure humaine - Main", "Human figure - Hand",
      {E("hand", "appaumée"), M("hand", "contre-appaumée")});
    a("Figure humaine - Bras", "Human figure - Arm", beast("arm", false, "en pal", "contourné"));
    a("Figure humaine - Poing", "Human figure - Fist",
      {E("fist", "fermé"), M("fist", "fermé contourné")});
    a("Figure humaine - Cœur", "Human figure - Heart",
      {E("crowned-heart", "couronné"), E("heart-wings", "ailé"),
       E("pierced-heart", "percé d'une flèche")});
    a("Figure humaine - Géant", "Human figure - Giant",
      beast("giant", true, "courant", "courant contourné"));
    a("Figure humaine - Ossements", "Human figure - Bones", {E("crossed-bones", "en sautoir")});
    a("Figure humaine - Tête de mort", "Human figure - Skull",
      {E("death-skull", "de front"), E("skull-crossed-bones", "sur deux os en sautoir")});
    // Chess pieces
    a("Objets - Tour d'échecs", "Objects - Chess rook", {E("chess-rook", "posée")});
    // These run after every a() call so that each name they use already exists. Their order
    // decides where each function's entries fall within an element.
    moreCharges(first, second);
    moreCharges2(first, second);
    moreCharges3(first, second);
}

// Both tables are built afresh with the same arguments in chargesM and chargesA, so allCharges
// runs once per set and the split at 120 falls the same way both times. Only the 'm' table is
// taken; the other is dropped.
std::vector<FigurativeRecipe> chargesM()
{
    Table first('m', 1098), second('a', 1218);
    allCharges(first, second);
    return first.take();
}

// Same construction as chargesM; only the 'a' table is kept.
std::vector<FigurativeRecipe> chargesA()
{
    Table first('m', 1098), second('a', 1218);
    allCharges(first, second);
    return second.take();
}

} // namespace

// The four statics sit in one function, so the first call, for any letter, builds m, a and o in
// that order, and allCharges runs twice during that call. The vectors last until exit, which is
// what lets drawFigurative keep pointers to their recipes and figurativeElements keep its copies.
const std::vector<FigurativeRecipe>& figurativeRecipes(char family)
{
    static const std::vector<FigurativeRecipe> m = chargesM();
    static const std::vector<FigurativeRecipe> a = chargesA();
    static const std::vector<FigurativeRecipe> o = ornamentRecipes();
    static const std::vector<FigurativeRecipe> none;
    // Any letter other than 'm', 'a' and 'o', including 'b', gets the empty vector; drawFigurative
    // maps a 'b' code to 'a' before its lookup.
    return family == 'm' ? m : family == 'a' ? a : family == 'o' ? o : none;
}

} // namespace qiro::elements
