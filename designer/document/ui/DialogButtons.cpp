/*
 * Builds the two closing buttons of a small window, each with its message text, prefixed object
 * name and language tag. It puts them right-aligned on a new row that the caller must add to its
 * own layout.
 */
#include "DialogButtons.h"

#include "LanguageApplier.h"
#include "LanguageTable.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace qiro {

DialogButtons DialogButtons::make(QWidget* owner)
{
    DialogButtons b;
    b.ok = new QPushButton(msg(2012), owner);
    b.ok->setObjectName(QStringLiteral("tsxc_btValider"));
    LanguageApplier::setTag(b.ok, tag(2012));
    b.ok->setDefault(true);
    b.cancel = new QPushButton(msg(2013), owner);
    b.cancel->setObjectName(QStringLiteral("tsxc_btAnnuler"));
    LanguageApplier::setTag(b.cancel, tag(2013));
    b.row = new QHBoxLayout;
    b.row->addStretch(1);
    b.row->addWidget(b.ok);
    b.row->addWidget(b.cancel);
    return b;
}

} // namespace qiro
