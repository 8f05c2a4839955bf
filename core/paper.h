#pragma once

namespace vantor {

// The paper a page is drawn for: the reports, the class summary and the answer sheet.
enum class Paper { A4, Letter };

}  // namespace vantor
