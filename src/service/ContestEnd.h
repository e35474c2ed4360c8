#pragma once
// The running contest's end as the title's badge and the sub-games' bubble show it.
#include <string>

// The end month and day as whole numbers, "3/31まで" for an end on 31 March; "" when the server's
// end date cannot be read.
std::string contestEndText();
