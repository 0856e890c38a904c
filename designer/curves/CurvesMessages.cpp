/*
 * Keeps one language table for the whole program and turns undo action numbers into step names,
 * falling back to the bare number.
 */
#include "CurvesMessages.h"

namespace qiro::curves {

LanguageTable& CurvesMessages::table()
{
    static LanguageTable t;
    return t;
}

QString CurvesMessages::stepName(int action)
{
    const int n = 400 + action;
    if (n >= table().size()) return QString::number(action);
    const QString text = vmsg(n);
    const qsizetype dollar = text.indexOf(QLatin1Char('$'));
    return dollar < 0 ? text : text.mid(dollar + 1);
}

} // namespace qiro::curves
