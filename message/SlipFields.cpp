#include "message/SlipFields.h"

namespace callnote::message {

const SlipField& FieldRow(Field field) {
    for (const SlipField& row : SlipFields)
        if (row.field == field)
            return row;
    // Every Field has its row: the message tests check the table.
    return SlipFields.front();
}

} // namespace callnote::message
