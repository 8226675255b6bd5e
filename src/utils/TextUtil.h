#pragma once

#include <QString>
#include <span>

// Turns the back end's HTML into the restricted HTML the rich-text block
// shows: a small set of tags, paragraphs rebuilt as line breaks, numeric
// character references, and links that stay inside the app ("event:").
class TextUtil
{
public:
    static inline const QString DEFAULT_ALLOWED_TAGS =
        QStringLiteral("a,b,br,em,i,li,p,span,u,ul,strong,textformat");

    // One named character reference and its code point.
    struct Entity
    {
        const char *name;
        char32_t codePoint;
    };
    // The 252 named references of HTML 4.01, quot, amp, lt and gt included.
    static std::span<const Entity> entityTable();
    // The four references convertEntities always leaves as they are.
    static bool isKeptAsNamed(const QString &name);

    // The whole cleaning: the eight steps below in order.
    static QString processContent(const QString &text);

    // Removes every tag whose name is not in the comma-separated list, then
    // every empty paragraph.
    static QString stripHtmlTags(const QString &text,
                                 const QString &allowedTags = DEFAULT_ALLOWED_TAGS);
    static QString stripBreaks(const QString &text);
    static QString stripTabChars(const QString &text);
    // Paragraphs become pairs of breaks; runs of breaks shrink to two and are
    // trimmed from both ends; a list is followed by one break.
    static QString reconstituteBreaks(const QString &text);
    static QString replaceEquivTags(const QString &text);
    // A run of non-breaking spaces shrinks to one.
    static QString replaceEvilChars(const QString &text);
    // "&eacute;" -> "&#233;" for every name in the table but the kept four.
    static QString convertEntities(const QString &text);
    // Every link address gets "event:" in front (never twice), however its
    // href attribute is written: href=", href=', unquoted, any letter case.
    static QString prefixHref(const QString &text);
};
