#pragma once

#include <QImage>
#include <QPixmap>

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QPainter;

// Kinds of image resource. Ids of different kinds overlap and name different
// images.
enum class ResKind { Bitmap, Png, Icon };

struct ArtEntry;
// Draws one image onto a transparent canvas of the entry's size.
using ArtRecipe = void (*)(QPainter& painter, const ArtEntry& entry);

// One image of the program: drawn by its recipe, in its size, with its words.
struct ArtEntry {
    ResKind kind;
    int id;
    int width;
    int height;
    ArtRecipe recipe;
    std::string_view text;  // the words drawn on it, lines split by '\n'; "" for none
    std::string_view note;  // what it is, for the contact sheet
};

// An image a window uses and the size its layout relies on.
struct ArtNeed {
    ResKind kind;
    int id;
    int width;
    int height;
};

// The program's images by (kind, id), drawn from a table and cached.
class ResourceStore {
public:
    // The store over the program's art table.
    static ResourceStore& Instance();

    // A repeated (kind, id) keeps its first entry.
    explicit ResourceStore(std::span<const ArtEntry> table);

    std::span<const ArtEntry> Entries() const { return m_table; }
    const ArtEntry* Find(ResKind kind, int id) const;

    // Drawn at the first call and kept; a null pixmap when (kind, id) is not
    // in the table. GUI thread only.
    QPixmap Pixmap(ResKind kind, int id);
    QPixmap Bitmap(int id) { return Pixmap(ResKind::Bitmap, id); }
    QPixmap Png(int id) { return Pixmap(ResKind::Png, id); }
    // The size Pixmap(kind, id) has, from the table, without drawing it; an
    // empty size when (kind, id) is not in the table.
    QSize Size(ResKind kind, int id) const;
    // Whether the image of (kind, id) is drawn and kept.
    bool Holds(ResKind kind, int id) const { return m_cache.contains({kind, id}); }
    // Keeps image, Render(kind, id) drawn elsewhere, for Pixmap, unless an
    // image of (kind, id) is kept already. GUI thread only.
    void Keep(ResKind kind, int id, QImage image);
    // Drawn afresh (any thread); a null image when (kind, id) is not in the table.
    QImage Render(ResKind kind, int id) const;
    // The same recipe drawn afresh at another size, for recipes that scale to
    // the size they are given (the program's icon); a null image when (kind,
    // id) is not in the table or the size is empty.
    QImage RenderAt(ResKind kind, int id, QSize size) const;

    // One line for each need that is missing or has another size.
    std::vector<std::string> Check(std::span<const ArtNeed> needs) const;

private:
    using Key = std::pair<ResKind, int>;
    std::span<const ArtEntry> m_table;
    std::map<Key, const ArtEntry*> m_index;
    std::map<Key, QPixmap> m_cache;
};

// The program's icon: the window's, and the desktop's once installed.
inline constexpr int kProgramIconId = 273;

// The program's art table (ArtTable.cpp).
std::span<const ArtEntry> ProgramArt();

// Loads resource id of kind into out: 1, or 0 with out untouched when there is
// no such resource.
int LoadResourceImage(int id, ResKind kind, QImage& out);

// "bitmap", "PNG" or "icon".
std::string_view KindName(ResKind kind);
