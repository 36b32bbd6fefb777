/*
 * Builds ready-made button items by pairing a translated label with a theme icon name through
 * buttonItem(). Nothing is cached: a call resolves its text anew and returns an item by value,
 * which the caller may change freely.
 */
#include "tylstandardguiitem.h"
#include "tylframeworkdomain_p.h"
#include "tyllocalizedstring.h"

namespace
{
// Resolves the text at once, so an item already handed out keeps the wording it was built with.
// The icon name is read as Latin-1, so it has to stay within that character set, as the ASCII
// names below do.
TylGuiItem buttonItem(const TylLocalizedString &text, const char *iconName)
{
    return TylGuiItem(text.toString(), QString::fromLatin1(iconName));
}
}

TylGuiItem TylStandardGuiItem::ok()
{
    return buttonItem(tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@action:button", "&OK"), "dialog-ok");
}

TylGuiItem TylStandardGuiItem::cancel()
{
    return buttonItem(tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@action:button", "&Cancel"),
                      "dialog-cancel");
}

TylGuiItem TylStandardGuiItem::close()
{
    return buttonItem(tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@action:button", "&Close"), "window-close");
}

TylGuiItem TylStandardGuiItem::cont()
{
    return buttonItem(tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@action:button", "C&ontinue"),
                      "arrow-right");
}

TylGuiItem TylStandardGuiItem::stop()
{
    return buttonItem(tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@action:button", "&Stop"), "process-stop");
}

TylGuiItem TylStandardGuiItem::find()
{
    return buttonItem(tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@action:button", "&Find"), "edit-find");
}

TylGuiItem TylStandardGuiItem::save()
{
    return buttonItem(tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@action:button", "&Save"), "document-save");
}

TylGuiItem TylStandardGuiItem::discard()
{
    return buttonItem(tyli18ndc(TYL_FRAMEWORK_DOMAIN, "@action:button", "&Discard"), "edit-delete");
}
