#pragma once

// The beginning that every UBL 2.1 namespace name shares. These names are the document
// format's own identifiers, matched character for character by every sender and receiver, so
// they are spelt here exactly as the format fixes them, and only here; a document kind's name
// is this text followed by its schema name, e.g. "Invoice-2".
#define KOLBRIX_UBL_NAMESPACE_BEGIN "urn:oasis:names:specification:ubl:schema:xsd:"
