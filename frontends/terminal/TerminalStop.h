#pragma once
// When a terminal run stops from outside: a stop signal, or a terminal that has gone (its
// window closed, the connection dropped), which ends the game as SIGHUP does, also when the
// signal went elsewhere.
namespace kh::terminal {

// Ends the run when a stop signal has come.
void CheckStop();
// Ends the run when the terminal has hung up: asks poll(), or takes what it said.
void CheckHangUp();
void CheckHangUp(short revents);

}  // namespace kh::terminal
