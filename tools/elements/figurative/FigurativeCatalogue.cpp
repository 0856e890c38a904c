#include "CatalogueTable.h"
#include "OwnFigures.h"

namespace qiro::elements {

namespace {

// A beast or bird: heraldry shows it facing dexter (the viewer's left), and
// "contourné" facing sinister. `facesRight` tells which way the icon looks.
std::vector<Variant> beast(const char* name, bool facesRight, const char* hint,
                           const char* turnedHint)
{
    if (facesRight) return {M(name, hint), E(name, turnedHint)};
    return {E(name, hint), M(name, turnedHint)};
}

// A long charge whose head points at `head` degrees in the icon (clockwise
// from the right, y downwards: -45 is up and to the right): upright ("en
// pal"), along the bend (head to the dexter chief) and along the bend
// sinister (head to the sinister chief), turned, never mirrored.
std::vector<Variant> along(const char* name, double head, const char* pal = "en pal",
                           const char* bande = "en bande", const char* barre = "en barre")
{
    return {R(name, -90 - head, pal), R(name, -135 - head, bande), R(name, -45 - head, barre)};
}

void add(Table& t, const char* fr, const char* en, std::vector<Variant> v)
{
    t.add(QString::fromUtf8(fr), QString::fromUtf8(en), std::move(v));
}

// Every figurative charge in catalogue order; the first 120 form the first
// set ("m"), the next ones the second set ("a").
void allCharges(Table& first, Table& second)
{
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
    a("Animaux - Tête de lion", "Animals - Lion's head",
      beast("lion", true, "arrachée", "arrachée contournée"));
    a("Animaux - Ours", "Animals - Bear",
      beast("polar-bear", true, "passant", "passant contourné"));
    a("Animaux - Tête d'ours", "Animals - Bear's head",
      beast("bear-head", true, "arrachée", "arrachée contournée"));
    a("Animaux - Tête de loup", "Animals - Wolf's head",
      beast("wolf-head", true, "arrachée", "arrachée contournée"));
    a("Animaux - Renard", "Animals - Fox", beast("fox", false, "assis", "assis contourné"));
    a("Animaux - Chien", "Animals - Dog", beast("sitting-dog", true, "assis", "assis contourné"));
    a("Animaux - Tête de chien", "Animals - Hound's head",
      beast("hound", true, "arrachée", "arrachée contournée"));
    a("Animaux - Sanglier", "Animals - Boar", beast("boar", true, "passant", "passant contourné"));
    a("Animaux - Taureau", "Animals - Bull",
      beast("charging-bull", true, "furieux", "furieux contourné"));
    a("Animaux - Rencontre de taureau", "Animals - Bull's head caboshed",
      {E("bull", "de front"), E("bull-horns", "cornes seules")});
    a("Animaux - Cerf", "Animals - Stag", beast("deer", true, "passant", "passant contourné"));
    a("Animaux - Rencontre de cerf", "Animals - Stag's head caboshed",
      {E("stag-head", "de front"), E("deer-head", "ramée")});
    a("Animaux - Tête de cheval", "Animals - Horse's head",
      beast("horse-head", true, "arrachée", "arrachée contournée"));
    a("Animaux - Âne", "Animals - Ass", beast("donkey", true, "passant", "passant contourné"));
    a("Animaux - Tête de bouc", "Animals - Goat's head",
      beast("goat", true, "arrachée", "arrachée contournée"));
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
    a("Animaux - Tortue", "Animals - Tortoise",
      {E("turtle", "en pal"), R("turtle", 90, "en fasce")});
    a("Animaux - Grenouille", "Animals - Frog", {E("frog", "en pal"), R("frog", 180, "renversée")});
    a("Animaux - Escargot", "Animals - Snail",
      beast("snail", true, "rampant", "rampant contourné"));
    a("Animaux - Scorpion", "Animals - Scorpion",
      {E("scorpion", "en bande"), M("scorpion", "en barre")});
    a("Animaux - Abeille", "Animals - Bee", {E("bee", "volante"), M("bee", "volante contournée")});
    a("Animaux - Papillon", "Animals - Butterfly",
      {E("butterfly", "volant"), M("butterfly", "volant contourné")});
    a("Animaux - Tête de bélier", "Animals - Ram's head",
      beast("ram-profile", true, "arrachée", "arrachée contournée"));
    a("Animaux - Serpent", "Animals - Serpent",
      {E("snake", "ondoyant en pal"), M("snake", "ondoyant contourné"), E("rattlesnake", "lové")});
    // Monsters
    a("Monstres - Griffon", "Monsters - Griffin",
      beast("griffin-symbol", true, "rampant", "rampant contourné"));
    a("Monstres - Dragon", "Monsters - Dragon",
      {E("wyvern", "ailé, de front"), E("dragon-spiral", "lové")});
    a("Monstres - Tête de dragon", "Monsters - Dragon's head",
      {M("dragon-head", "arrachée"), E("dragon-head", "arrachée contournée"),
       E("spiked-dragon-head", "hérissée")});
    a("Monstres - Hydre", "Monsters - Hydra",
      beast("hydra", true, "à trois têtes", "à trois têtes contournée"));
    a("Monstres - Serpent de mer", "Monsters - Sea serpent",
      beast("sea-serpent", true, "ondoyant", "ondoyant contourné"));
    a("Monstres - Pégase", "Monsters - Pegasus",
      beast("pegasus", true, "naissant", "naissant contourné"));
    a("Monstres - Tête de licorne", "Monsters - Unicorn's head",
      beast("unicorn", true, "arrachée", "arrachée contournée"));
    a("Monstres - Centaure", "Monsters - Centaur",
      beast("centaur", true, "passant", "passant contourné"));
    a("Monstres - Sirène", "Monsters - Mermaid",
      beast("mermaid", false, "de profil", "contournée"));
    a("Monstres - Harpie", "Monsters - Harpy", {E("harpy", "de front, les ailes ouvertes")});
    a("Monstres - Salamandre", "Monsters - Salamander",
      {E("salamander", "en pal"), M("salamander", "contournée")});
    a("Monstres - Loup-garou", "Monsters - Werewolf",
      beast("werewolf", true, "rampant", "rampant contourné"));
    // Birds
    a("Oiseaux - Aigle", "Birds - Eagle",
      {E("eagle-emblem", "au vol déployé"), M("eagle-emblem", "au vol déployé, contournée"),
       E("hawk-emblem", "essorant")});
    a("Oiseaux - Tête d'aigle", "Birds - Eagle's head",
      beast("eagle-head", true, "arrachée", "arrachée contournée"));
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
    a("Animaux - Panthère", "Animals - Panther",
      beast("feline", true, "passante", "passante contournée"));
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
    a("Poissons - Coquille", "Fish - Shell",
      {E("spiral-shell", "en pal"), M("spiral-shell", "contournée")});
    // Plants
    a("Plantes - Rose", "Plants - Rose", {E("rose", "tigée"), M("rose", "tigée contournée")});
    a("Plantes - Fleur de lis", "Plants - Fleur-de-lis",
      {E("fleur-de-lys", "épanouie"), R("fleur-de-lys", 180, "renversée"),
       E("trefoil-lily", "florencée")});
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
    a("Outils - Clé", "Tools - Key",
      {E("key", "en pal"), R("key", 180, "renversée"), E("skeleton-key", "ouvragée")});
    a("Outils - Clés", "Tools - Keys",
      {E("three-keys", "trois clés"), E("house-keys", "trousseau")});
    a("Outils - Faux", "Tools - Scythe", beast("scythe", false, "en pal", "contournée"));
    a("Outils - Faucille", "Tools - Sickle", beast("sickle", false, "en pal", "contournée"));
    a("Outils - Enclume", "Tools - Anvil", {E("anvil", "posée"), M("anvil", "contournée")});
    a("Outils - Marteau", "Tools - Hammer", along("claw-hammer", -45));
    a("Outils - Râteau", "Tools - Rake", along("rake", 45));
    a("Outils - Fourche", "Tools - Pitchfork", along("pitchfork", 70));
    a("Outils - Cognée", "Tools - Wood axe",
      {E("wood-axe", "en pal"), M("wood-axe", "contournée")});
    a("Outils - Scie", "Tools - Saw", along("hand-saw", -45));
    a("Outils - Roue", "Tools - Wheel", {E("cartwheel", "de char"), E("spinning-wheel", "rouet")});
    a("Outils - Échelle", "Tools - Ladder",
      {E("ladder", "en pal"), R("ladder", 45, "en bande"), R("ladder", -45, "en barre")});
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
}

std::vector<FigurativeRecipe> chargesM()
{
    Table first('m', 1098), second('a', 1218);
    allCharges(first, second);
    return first.take();
}

std::vector<FigurativeRecipe> chargesA()
{
    Table first('m', 1098), second('a', 1218);
    allCharges(first, second);
    return second.take();
}

} // namespace

const std::vector<FigurativeRecipe>& figurativeRecipes(char family)
{
    static const std::vector<FigurativeRecipe> m = chargesM();
    static const std::vector<FigurativeRecipe> a = chargesA();
    static const std::vector<FigurativeRecipe> o = ornamentRecipes();
    static const std::vector<FigurativeRecipe> none;
    return family == 'm' ? m : family == 'a' ? a : family == 'o' ? o : none;
}

} // namespace qiro::elements
