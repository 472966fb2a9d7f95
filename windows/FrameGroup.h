#pragma once

// The painted 3-D frames as groups for screen readers: the controls a frame encloses become the children
// of one invisible "grouping" widget named after what the frame holds. The group covers its host's whole
// area, so the controls keep their coordinates, and it is masked to the frame and its controls, so that
// the mouse still reaches whatever lies beside it.

#include <QRect>
#include <QString>

class QWidget;

namespace callnote::windows {

// Moves every direct child of `host` whose centre lies inside `frame` (host pixels) into a new group
// named `name`, keeping each control's place, visibility and tab order. The group stands where the first
// of them stood among the host's children, so the children keep their order. Returns the group.
QWidget* GroupFramedControls(QWidget& host, const QRect& frame, const QString& name, const QString& description = {});

} // namespace callnote::windows
