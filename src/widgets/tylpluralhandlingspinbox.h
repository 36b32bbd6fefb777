#ifndef TYLPLURALHANDLINGSPINBOX_H
#define TYLPLURALHANDLINGSPINBOX_H

#include "scrivane6_export.h"

#include <QSpinBox>

#include <memory>

class TylLocalizedString;
class TylPluralHandlingSpinBoxPrivate;

/**
 * A spin box whose suffix is a translatable message with a number
 * placeholder: the unit after the number follows the plural rules of the
 * user's language as the value changes.
 *
 * @snippet spinbox.cpp plural-spin-box
 */
class SCRIVANE6_EXPORT TylPluralHandlingSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    /** A spin box without suffix. */
    explicit TylPluralHandlingSpinBox(QWidget *parent = nullptr);
    ~TylPluralHandlingSpinBox() override;

    /**
     * Makes @p suffix, with the current value substituted for its first
     * placeholder, the suffix from now on; an empty message clears the suffix.
     * QSpinBox::setSuffix() stays available for a fixed text.
     */
    void setSuffix(const TylLocalizedString &suffix);

private:
    std::unique_ptr<TylPluralHandlingSpinBoxPrivate> const d;
};

#endif
