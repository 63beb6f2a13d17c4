/*
 * Reads the company name from one row of the Firma table through a single scalar query.
 */
#include "store/SetInfo.h"

namespace kolbrix::store::setinfo
{

QString companyName(Connection& conn)
{
    return Sql(conn, QStringLiteral("SELECT Firmanavn FROM Firma LIMIT 1")).scalar().toString();
}

} // namespace kolbrix::store::setinfo
