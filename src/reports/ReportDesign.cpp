/*
 * Keeps a report design's named objects, each tagged with a band, and turns them into a
 * PreparedReport of items placed in millimetres. The add methods append ReportItem values to one
 * ordered list. setText, setPicture and setHeight later change those items by name through find.
 * setText also records the name in m_filled, so prepare leaves the date field in that text alone.
 * prepare copies each object of a band, shifts it to the printable area or to the band's top, and
 * cuts its text to fit. A banded design lays out the title band, then the data lines over as many
 * pages as needed, then the closing band.
 */
#include "ReportDesign.h"

UnknownReportObject::UnknownReportObject(const QString &name)
    : std::logic_error("no report object named " + name.toStdString())
{
}

ReportDesign::ReportDesign(QPageLayout::Orientation orientation, double marginMm)
    : m_orientation(orientation), m_marginMm(marginMm)
{
}

void ReportDesign::setDocumentInfo(const QString &title, const QString &subject)
{
    m_title = title;
    m_subject = subject;
}

// Insertion order is kept, and placeBand copies objects onto a page in this same order.
void ReportDesign::add(Band band, ReportItem item)
{
    m_objects.append({band, std::move(item)});
}

void ReportDesign::addText(const QString &name, const QRectF &mm, const TextStyle &style, const QString &text,
                           Band band)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Text;
    item.name = name;
    item.mm = mm;
    item.style = style;
    item.text = text;
    add(band, item);
}

void ReportDesign::addLine(const QString &name, QPointF from, double lengthMm, Band band)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Line;
    item.name = name;
    // A line is stored as a rectangle of zero height whose width is its length: from (20, 50) with
    // length 170 gives the rectangle (20, 50, 170, 0).
    item.mm = QRectF(from, QSizeF(lengthMm, 0));
    add(band, item);
}

void ReportDesign::addFrame(const QString &name, const QRectF &mm, const QColor &fill, Band band)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Frame;
    item.name = name;
    item.mm = mm;
    item.fill = fill;
    add(band, item);
}

void ReportDesign::addPicture(const QString &name, const QRectF &mm, const QImage &picture, Band band)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Picture;
    item.name = name;
    item.mm = mm;
    item.picture = picture;
    add(band, item);
}

// Only one data band is kept: a second call replaces the first one's name, style and spacing. Its
// lines arrive later through setLines.
void ReportDesign::addDataBand(const QString &name, const TextStyle &style, double lineMm, double paddingMm)
{
    m_banded = true;
    m_dataName = name;
    m_dataStyle = style;
    m_lineMm = lineMm;
    m_paddingMm = paddingMm;
}

// Any band other than Title, Page included, sets the closing band's height.
void ReportDesign::setBandHeight(Band band, double mm)
{
    (band == Band::Title ? m_titleHeightMm : m_closingHeightMm) = mm;
}

// Linear search that returns the first object with the name; when two objects share a name, the
// later ones cannot be reached by name.
ReportItem &ReportDesign::find(const QString &name)
{
    for (Placed &p : m_objects) {
        if (p.item.name == name)
            return p.item;
    }
    throw UnknownReportObject(name);
}

// Goes through find, and hands the item back as a const reference, so nothing can change it
// through this call.
const ReportItem &ReportDesign::object(const QString &name) const
{
    return const_cast<ReportDesign *>(this)->find(name);
}

void ReportDesign::setText(const QString &name, const QString &text)
{
    ReportItem &item = find(name);
    if (item.kind != ReportItem::Kind::Text)
        throw UnknownReportObject(name + QStringLiteral(" (not a text)"));
    item.text = text;
    // Each name is recorded once. placed() is then told the text was filled, so a [DATE] in it
    // prints literally.
    if (!m_filled.contains(name))
        m_filled << name;
}

QString ReportDesign::text(const QString &name) const
{
    return object(name).text;
}

void ReportDesign::setPicture(const QString &name, const QImage &picture)
{
    ReportItem &item = find(name);
    if (item.kind != ReportItem::Kind::Picture)
        throw UnknownReportObject(name + QStringLiteral(" (not a picture)"));
    item.picture = picture;
}

// Works on any kind of object; only the height changes, and the top-left corner stays where it
// was.
void ReportDesign::setHeight(const QString &name, double mm)
{
    find(name).mm.setHeight(mm);
}

// The data block is not in m_objects: only the name given to addDataBand is accepted, and any
// other name, or a design that is not banded, throws.
void ReportDesign::setLines(const QString &name, const QStringList &lines)
{
    if (!m_banded || name != m_dataName)
        throw UnknownReportObject(name);
    m_lines = lines;
}

// A4 in millimetres, turned for landscape, minus the same margin on all four sides. Portrait with
// margin 10 gives (10, 10, 190, 277); landscape gives (10, 10, 277, 190).
QRectF ReportDesign::printableMm() const
{
    const QSizeF a4(210, 297);
    const QSizeF page = m_orientation == QPageLayout::Portrait ? a4 : a4.transposed();
    return QRectF(QPointF(0, 0), page).adjusted(m_marginMm, m_marginMm, -m_marginMm, -m_marginMm);
}

// Returns a moved copy and never changes the design's own item, so prepare can run again with
// another day.
ReportItem ReportDesign::placed(const ReportItem &item, QPointF origin, const QDate &today,
                                bool designText) const
{
    ReportItem out = item;
    out.mm.translate(origin);
    if (out.kind == ReportItem::Kind::Text) {
        // Every occurrence of [DATE] is replaced by the day passed to prepare, as day, month and
        // four-digit year.
        if (designText)
            out.text.replace(QStringLiteral("[DATE]"), today.toString(QStringLiteral("dd/MM/yyyy")));
        // Cut here, measured in the font that is embedded, so every output shows the same part.
        out.text = ReportFonts::fitting(out.style, out.text, out.mm.width());
    }
    return out;
}

// Objects of the band are offset by the printable area's left edge and by top, so their own
// coordinates are read from the band's top-left corner.
void ReportDesign::placeBand(ReportPage &page, Band band, double top, const QDate &today) const
{
    const QPointF origin(printableMm().left(), top);
    for (const Placed &p : m_objects) {
        if (p.band == band)
            page.items << placed(p.item, origin, today, !m_filled.contains(p.item.name));
    }
}

// Holds the report fields that both layouts share; the caller adds the pages.
PreparedReport ReportDesign::preparedShell() const
{
    PreparedReport report;
    report.orientation = m_orientation;
    report.title = m_title;
    report.subject = m_subject;
    return report;
}

// A design that is not banded always gives exactly one page holding only Band::Page objects; Title
// and Closing objects are left out. A banded design, in turn, leaves out Page objects.
PreparedReport ReportDesign::prepare(const QDate &today) const
{
    if (m_banded)
        return prepareBanded(today);
    PreparedReport report = preparedShell();
    ReportPage page;
    placeBand(page, Band::Page, printableMm().top(), today);
    report.pages << page;
    return report;
}

// The title band opens the first page; the data lines follow, a new page taking over wherever the
// next line would cross the bottom margin; the closing band comes after the band's padding, on a
// page of its own when it no longer fits.
PreparedReport ReportDesign::prepareBanded(const QDate &today) const
{
    PreparedReport report = preparedShell();
    const QRectF area = printableMm();
    // The small tolerance keeps a line that ends exactly on the bottom margin on its page, in
    // spite of rounding in the running sum.
    const double bottom = area.bottom() + 1e-6;
    report.pages << ReportPage();
    placeBand(report.pages.last(), Band::Title, area.top(), today);
    // Data starts below the title band's height as set by setBandHeight; with no height set, it
    // starts at the top of the area.
    double y = area.top() + m_titleHeightMm;

    for (const QString &line : m_lines) {
        if (y + m_lineMm > bottom) {
            report.pages << ReportPage();
            y = area.top();
        }
        ReportItem item;
        item.kind = ReportItem::Kind::Text;
        item.name = m_dataName;
        // Each data line is a full-width text one line high. It is placed like a design object but
        // with designText false, so any [DATE] in it stays as typed.
        item.mm = QRectF(0, 0, area.width(), m_lineMm);
        item.style = m_dataStyle;
        item.text = line;
        report.pages.last().items << placed(item, QPointF(area.left(), y), today, false);
        y += m_lineMm;
    }
    // Padding is capped at the bottom margin; at the cap, any closing band taller than the
    // tolerance moves to a new page.
    y = std::min(y + m_paddingMm, area.bottom());

    // The closing band is never split: when it does not fit below the data, it starts a fresh page
    // at the top of the area.
    if (y + m_closingHeightMm > bottom) {
        report.pages << ReportPage();
        y = area.top();
    }
    placeBand(report.pages.last(), Band::Closing, y, today);
    return report;
}
