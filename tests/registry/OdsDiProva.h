#pragma once

#include "FoglioZip.h"

#include <QByteArray>

// An ODS file of one sheet "T" whose table holds `tabella` (rows as the format writes them).
inline QByteArray Ods(const QByteArray& tabella) {
    return ScriviZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                      {"content.xml",
                       "<office:document-content "
                       "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
                       "<office:spreadsheet><table:table table:name=\"T\">" +
                           tabella +
                           "</table:table></office:spreadsheet></office:body>"
                           "</office:document-content>"}},
                     true);
}
