#pragma once

namespace kh {

// The price chart: buy and sell price of every episode up to now as bars over the chart
// picture, then a key wait. A `vuoro` marked as an early end is drawn as its episode and
// comes back unchanged.
void Kappura();

}  // namespace kh
