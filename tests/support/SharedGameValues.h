#pragma once

namespace jp::test {

// Puts GameController's class-wide values back as a fresh process has them. They
// outlive every test's engine, so each fixture that touches them starts here.
void resetSharedGameValues();

} // namespace jp::test
