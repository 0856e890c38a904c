/*
 * Gives a fixed LanguageInfo for each language, written in that language: its name, a title and a
 * description for choosing the language, a short label and a locale code. The table is static, so
 * it is built once, on the first call, and then shared by every caller. Languages are numbered
 * from 1, and the entries are indexed from 0.
 */
#include "Languages.h"

#include <array>

namespace qiro {

const LanguageInfo& Languages::info(int language)
{
    // The entry order is the language numbering. An entry moved here changes which language every
    // number names. A missing initializer would leave a default entry, and an extra one fails to
    // compile.
    static const std::array<LanguageInfo, kCount> table = {{
        {QStringLiteral("Français"), QStringLiteral("Choix de la langue"),
         QStringLiteral("Langue utilisée pour les fonctions"), QStringLiteral("Langue"),
         QStringLiteral("fr")},
        {QStringLiteral("English"), QStringLiteral("Choice of the language"),
         QStringLiteral("Language used for the functions"), QStringLiteral("Language"),
         QStringLiteral("en")},
        {QStringLiteral("Italiano"), QStringLiteral("Scelta della lingua"),
         QStringLiteral("Lingua utilizzata per le funzioni"), QStringLiteral("Lingua"),
         QStringLiteral("it")},
        {QStringLiteral("Deutsch"), QStringLiteral("Wahl der Sprache"),
         QStringLiteral("Für die Funktionen benutzte Sprache"), QStringLiteral("Sprache"),
         QStringLiteral("de")},
        {QStringLiteral("Español"), QStringLiteral("Elección de la lengua"),
         QStringLiteral("Lengua utilizada para las funciones"), QStringLiteral("Lengua"),
         QStringLiteral("es")},
        {QStringLiteral("Nederlands"), QStringLiteral("Keus van de taal"),
         QStringLiteral("Taal die voor de functies wordt gebruikt"), QStringLiteral("Taal"),
         QStringLiteral("nl")},
        {QStringLiteral("Portugueses"), QStringLiteral("Escolha da língua"),
         QStringLiteral("Língua utilizada para as funções"), QStringLiteral("Linguagem"),
         QStringLiteral("pt_PT")},
        {QStringLiteral("Português (Brasil)"), QStringLiteral("Escolha da língua"),
         QStringLiteral("Língua utilizada para as funções"), QStringLiteral("Linguagem"),
         QStringLiteral("pt_BR")},
    }};
    // Language 3 gives index 2 (Italiano), and any invalid number gives index 0, the first entry.
    return table[size_t(isValid(language) ? language - 1 : 0)];
}

} // namespace qiro
