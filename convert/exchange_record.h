#pragma once
// The exchange record of one form.
