import WendrelTest

// A recording view reached by file name.
RecordingView {}
