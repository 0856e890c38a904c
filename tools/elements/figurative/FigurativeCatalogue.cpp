#include "FigurativeCatalogue.h"

namespace qiro::elements {

namespace {

struct Variant {
    QString hint;
    std::function<Art()> art;
};

class Table {
public:
    Table(char family, int firstNumber) : family_(family), next_(firstNumber) {}

    void add(const QString& fr, const QString& en, std::vector<Variant> variants,
             QSize natural = QSize(512, 512))
    {
        FigurativeRecipe r;
        r.element.code = QString(QChar(family_)) + QString::number(next_++).rightJustified(4, u'0');
        r.element.nameFr = fr;
        r.element.nameEn = en;
        r.element.naturalSize = natural;
        for (Variant& v : variants) {
            r.element.entries << v.hint;
            r.entries.push_back(std::move(v.art));
        }
        recipes_.push_back(std::move(r));
    }

    std::vector<FigurativeRecipe> take() { return std::move(recipes_); }

private:
    char family_;
    int next_;
    std::vector<FigurativeRecipe> recipes_;
};

// The usual pair: the charge as drawn and facing the other way.
std::vector<Variant> facing(const QString& name, const QString& hint, const QString& turnedHint)
{
    return {{hint, [name] { return icon(name); }},
            {turnedHint, [name] { return mirrored(icon(name)); }}};
}

std::vector<FigurativeRecipe> chargesM()
{
    Table t('m', 1098);
    t.add(QStringLiteral("Animaux - Lion"), QStringLiteral("Animals - Lion"),
          facing(QStringLiteral("lion"), QStringLiteral("rampant"), QStringLiteral("rampant contourné")));
    return t.take();
}

std::vector<FigurativeRecipe> chargesA()
{
    Table t('a', 1218);
    t.add(QStringLiteral("Oiseaux - Aigle"), QStringLiteral("Birds - Eagle"),
          facing(QStringLiteral("eagle-emblem"), QStringLiteral("éployée"), QStringLiteral("éployée contournée")));
    return t.take();
}

std::vector<FigurativeRecipe> ornaments()
{
    Table t('o', 1268);
    t.add(QStringLiteral("Couronne royale"), QStringLiteral("Royal crown"),
          {{QStringLiteral("fermée"), [] { return icon(QStringLiteral("crown")); }}}, QSize(640, 480));
    return t.take();
}

} // namespace

const std::vector<FigurativeRecipe>& figurativeRecipes(char family)
{
    static const std::vector<FigurativeRecipe> m = chargesM();
    static const std::vector<FigurativeRecipe> a = chargesA();
    static const std::vector<FigurativeRecipe> o = ornaments();
    static const std::vector<FigurativeRecipe> none;
    return family == 'm' ? m : family == 'a' ? a : family == 'o' ? o : none;
}

} // namespace qiro::elements
