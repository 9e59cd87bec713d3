#pragma once
// Marsden square arithmetic.
