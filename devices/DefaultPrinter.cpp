/*
 * Reads and changes the user's default CUPS destination, passing a printer around as one
 * comma-separated text. Reading fetches a single destination from libcups and formats it with
 * TextOf; PrinterName and PrinterLabel take that text apart again without asking CUPS. Changing
 * works on the whole destination list, because the default is a flag on its entries: find, mark,
 * store. Two small owner types free what libcups allocated.
 */
#include "devices/DefaultPrinter.h"

#include <QByteArray>
#include <cups/cups.h>

namespace callnote::devices {
namespace {

// Owns a list of destinations from libcups.
class Destinations {
public:
    Destinations() { count_ = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_); }
    ~Destinations() { cupsFreeDests(count_, dests_); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    // The result points into the owned array, so it is valid no longer than this object and must
    // not be freed separately. A null instance asks for the destination without one.
    cups_dest_t* Find(const QByteArray& name, const QByteArray& instance) const {
        return cupsGetDest(name.constData(), instance.isEmpty() ? nullptr : instance.constData(), count_, dests_);
    }
    bool Store() const { return cupsSetDests2(CUPS_HTTP_DEFAULT, count_, dests_) == 0; }
    // Compares addresses, so chosen must come from Find on this same object. Clearing the flag on
    // the other entries leaves a single default.
    void MakeDefault(cups_dest_t* chosen) {
        for (int i = 0; i < count_; ++i)
            dests_[i].is_default = &dests_[i] == chosen ? 1 : 0;
    }

private:
    int count_ = 0;
    cups_dest_t* dests_ = nullptr;
};

// A single destination from libcups.
struct DestHolder {
    cups_dest_t* dest;
    // A failed lookup leaves dest null, and the count of 0 then gives libcups nothing to free.
    ~DestHolder() { cupsFreeDests(dest ? 1 : 0, dest); }
};

QString Field(const char* value) {
    return QString::fromUtf8(value ? value : "").replace(QLatin1Char(','), QLatin1Char(' '));
}

QString TextOf(const cups_dest_t& dest) {
    QString name = Field(dest.name);
    if (dest.instance && *dest.instance)
        name += QLatin1Char('/') + Field(dest.instance);
    const char* model = cupsGetOption("printer-make-and-model", dest.num_options, dest.options);
    const char* uri = cupsGetOption("device-uri", dest.num_options, dest.options);
    return name + QLatin1Char(',') + Field(model) + QLatin1Char(',') + Field(uri);
}

// "name/instance" into its two parts.
std::pair<QByteArray, QByteArray> NameParts(const QString& destinationName) {
    // Splits at the first slash: "lab/draft" gives "lab" and "draft", while plain "lab" gives an
    // empty instance, which the lookups turn into null.
    const int slash = destinationName.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {destinationName.toUtf8(), {}};
    return {destinationName.left(slash).toUtf8(), destinationName.mid(slash + 1).toUtf8()};
}

} // namespace

QString GetDefaultPrinter() {
    // With no name, libcups answers with the user's default: lpoptions, then the server's default.
    const DestHolder holder{cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr)};
    return holder.dest ? TextOf(*holder.dest) : QString();
}

QString PrinterText(const QString& destinationName) {
    if (destinationName.isEmpty())
        return {};
    const auto [name, instance] = NameParts(destinationName);
    const DestHolder holder{
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData())};
    return holder.dest ? TextOf(*holder.dest) : QString();
}

bool SetDefaultPrinter(const QString& printerText) {
    const QString destinationName = PrinterName(printerText);
    if (destinationName.isEmpty())
        return false;
    const auto [name, instance] = NameParts(destinationName);
    Destinations dests;
    cups_dest_t* chosen = dests.Find(name, instance);
    if (!chosen)
        return false;
    dests.MakeDefault(chosen);
    // Other programs learn of the change from the lpoptions file itself; there is nothing to notify.
    return dests.Store();
}

QString PrinterName(const QString& printerText) {
    return printerText.section(QLatin1Char(','), 0, 0);
}

QString PrinterLabel(const QString& printerText) {
    if (printerText.count(QLatin1Char(',')) < 2)
        return PrinterName(printerText);
    // "lab,Laser 2,usb:x" becomes "lab on usb:x". The section runs to the end of the text, so a
    // further comma stays in the device part.
    return PrinterName(printerText) + QStringLiteral(" on ") + printerText.section(QLatin1Char(','), 2);
}

} // namespace callnote::devices
