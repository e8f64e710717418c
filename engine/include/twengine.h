// The calendar engine: the calendar view and its objects, layouts, events,
// the drawing and text-layout functions, the document and plug-in loading.
#pragma once

#include <twdate.h>
#include <twengine/event.h>
#include <twengine/styles.h>
#include <twengine/layout.h>
#include <twengine/cells.h>
#include <twengine/calendar.h>
#include <twengine/drawing.h>
#include <twengine/document.h>
#include <twengine/plugin.h>
#include <twengine/layout_combo.h>
