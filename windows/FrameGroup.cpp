#include "windows/FrameGroup.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QRegion>
#include <QWidget>

namespace callnote::windows {
namespace {

// Covers its host whatever size the host takes (the dialer grows when its setup opens).
class FrameGroup : public QWidget {
public:
    explicit FrameGroup(QWidget& host) : QWidget(&host) { host.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            resize(static_cast<QWidget*>(watched)->size());
        return false;
    }
};

QAccessibleInterface* GroupInterface(const QString&, QObject* object) {
    if (auto* group = dynamic_cast<FrameGroup*>(object))
        return new QAccessibleWidget(group, QAccessible::Grouping);
    return nullptr;
}

} // namespace

QWidget* GroupFramedControls(QWidget& host, const QRect& frame, const QString& name, const QString& description) {
    static const bool installed = (QAccessible::installFactory(GroupInterface), true);
    (void)installed;
    auto* group = new FrameGroup(host);
    group->setObjectName(QStringLiteral("group:") + name);
    group->setAccessibleName(name);
    group->setAccessibleDescription(description);
    group->setGeometry(host.rect());
    group->setFocusPolicy(Qt::NoFocus);

    QRegion area(frame);
    const auto children = host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The group takes the place of the first control it holds among its host's children, so that whatever
    // walks the host's children (a screen reader, a caption check) meets them in the order they had, and
    // whatever lay over the controls still lies over the group.
    bool seenFramed = false;
    QWidget* nextOutside = nullptr;
    for (QWidget* w : children) {
        if (w == group || dynamic_cast<FrameGroup*>(w) || w->isWindow())
            continue;
        const bool framed = frame.contains(w->geometry().center());
        if (framed && !seenFramed) {
            seenFramed = true;
        } else if (!framed && seenFramed && !nextOutside) {
            nextOutside = w;
        }
    }
    for (QWidget* w : children) {
        if (w == group || dynamic_cast<FrameGroup*>(w) || w->isWindow() || !frame.contains(w->geometry().center()))
            continue;
        const bool hidden = w->isHidden();
        const QRect place = w->geometry();
        w->setParent(group);
        w->setGeometry(place);
        w->setHidden(hidden);
        area += place;
    }
    group->setMask(area);
    if (nextOutside)
        group->stackUnder(nextOutside);
    return group;
}

} // namespace callnote::windows
