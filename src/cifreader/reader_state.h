#pragma once
struct reader_state {};
